// Fills a folder with the first inputs of a fuzzer: make_seeds TARGET FOLDER

#include "archive/ArchiveFiles.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "tests/hostile/harness/RegressionCorpus.h"
#include "tests/hostile/harness/Targets.h"
#include "tests/support/Archives.h"
#include "tests/support/TestData.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <fstream>

namespace
{

// Twice, so that it is opened once from its first part and once from its last.
void AddSplitZip(std::vector<std::string>& inputs)
{
    constexpr int kPartSize = 400;
    for (const char* comment : {"", "."})
    {
        const CRefPtr<CArchiver> archive = MakeRef<CZipArchiver>();
        // Random bytes hardly compress, so 800 of them cannot fit into one part of 400 and the
        // save has to split.
        AddEntry(archive, "noise.bin", RandomBytes(2 * kPartSize));
        archive->SetComment(comment);

        // A new directory for each pass, so that the list below holds the parts of this archive
        // alone.
        const CTestDirectory directory;
        CProgressManager silent;
        CDocumentOptionMap options;
        options.SetInt(kMaximumSizeOption, kPartSize);
        options.SetInt(kFormatOperationOption, static_cast<int>(SplitMode::MaximumSize));
        archive->SaveArchive(DiskFile(directory), "part.zip", &silent, false, options);

        std::string input;
        // Joins the parts into one input with the separator between them, not in front: two parts
        // A and B give A, separator, B.
        for (const std::string& name : directory.List())
            input += std::string(input.empty() ? "" : kPartSeparator) + directory.Read(name);
        inputs.push_back(input);
    }
}

std::vector<std::string> MakeSoundInputs(std::string_view target)
{
    std::vector<std::string> inputs;
    if (target == kUnregisteredTarget)
    {
        std::ranges::transform(GetUnregisteredSampleArchives(), std::back_inserter(inputs), MakeSample);
        return inputs;
    }
    // Other targets than the two for archives get their seeds from the decoders' own maker.
    if (target != kArchiveTarget)
        return MakeDecoderSeeds(target);
    std::ranges::transform(GetSampleArchives(), std::back_inserter(inputs), MakeSample);
    AddSplitZip(inputs);
    return inputs;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fputs("usage: make_seeds TARGET FOLDER\n", stderr);
        return 2;
    }
    const std::string target = argv[1];
    const std::string folder = argv[2];
    // It has a name so that it lives until main returns; a temporary would be gone before the
    // seeds are made.
    const CTestEnvironment environment;

    std::vector<std::string> seeds = MakeSoundInputs(target);
    for (std::size_t i = 0; i < seeds.size(); ++i)
    {
        // A fuzzer whose seeds fail early would pass without having tested much.
        const std::string error = ExerciseTarget(target, seeds[i]);
        if (!error.empty())
        {
            std::fprintf(stderr, "Seed %zu of %s fails: %s\n", i, target.c_str(), error.c_str());
            return 1;
        }
    }
    // Added only after the check above, because a regression case may be meant to end in an error,
    // and one such case would stop the run.
    for (const RegressionCase& known : LoadRegressionCorpus())
    {
        if (known.target == target)
            seeds.push_back(known.input);
    }
    // Files are named by index, the sound seeds first and the known cases behind them.
    for (std::size_t i = 0; i < seeds.size(); ++i)
        std::ofstream(folder + '/' + std::to_string(i), std::ios::binary) << seeds[i];
}
