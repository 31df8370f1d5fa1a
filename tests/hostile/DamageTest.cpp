/*
 * Cuts sample archives short and changes single bytes in them, then checks that a reader gives the
 * right contents or an error. The fixture first reads the sound archive to get its reference.
 * DamageEvenly then walks over the positions and hands each damaged copy to a Reader, which works
 * in memory or extracts to disk. Both readers end in MakeOutcome, as the reference does, so that
 * both sides of a comparison have been through the same clean-up.
 */
#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/support/Archives.h"
#include "tests/support/Host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Contents are kept without their names, so a damaged name alone does not count as a wrong file.
struct Outcome
{
    FileContents files;
    bool failed;
};

// No checksum covers the flag that has line ends converted, nor the name that tells a folder from an empty
// file.
Outcome MakeOutcome(const FileContents& files, const CBoundedProgress& progress)
{
    Outcome outcome = {.files = {}, .failed = !progress.GetFirstError().empty()};
    for (std::string file : files)
    {
        std::erase(file, '\r');
        if (!file.empty())
            outcome.files.insert(file);
    }
    return outcome;
}

using Reader = Outcome (*)(std::string_view bytes);

FileContents ReadAllFiles(std::string_view bytes, CBoundedProgress& progress)
{
    FileContents files;
    // If reading throws, the assignment does not happen and the result stays empty, even if some
    // files had been read by then.
    progress.Attempt([&] { files = ReadFiles(*OpenFromMemory(bytes, progress), progress); });
    return files;
}

Outcome ReadInMemory(std::string_view bytes)
{
    CBoundedProgress progress;
    return MakeOutcome(ReadAllFiles(bytes, progress), progress);
}

std::size_t CountEmptyFiles(std::string_view bytes)
{
    // Counts on the raw contents, since MakeOutcome drops the empty files.
    CBoundedProgress progress;
    return ReadAllFiles(bytes, progress).count("");
}

// The files are whatever is on the disk afterwards.
Outcome ExtractToDisk(std::string_view bytes)
{
    const CTestDirectory directory;
    directory.Write("archive", bytes);
    directory.Write("out/", "");
    CBoundedProgress progress;
    progress.Attempt(
        [&] { ExtractAll(OpenTestArchive(directory, "archive", &progress), directory, "out", &progress); });

    FileContents files;
    for (const std::string& path : directory.List("out"))
    {
        if (!path.ends_with('/'))
            files.insert(directory.Read("out/" + path));
    }
    // What has failed must not even be there as an empty file.
    EXPECT_LE(files.count(""), CountEmptyFiles(bytes));
    return MakeOutcome(files, progress);
}

class Damage : public testing::TestWithParam<SampleArchive>
{
protected:
    void SetUp() override
    {
        const Outcome sound = ReadInMemory(m_sample);
        ASSERT_FALSE(sound.failed);
        // With an empty reference, an archive that yields nothing would pass every comparison.
        ASSERT_FALSE(sound.files.empty());
        m_files = sound.files;
    }

    void ExpectRightDataOrError(const Outcome& outcome, bool mayLackFiles) const
    {
        // With A and B as the reference, A alone passes if there was an error or the cut may lose
        // files. A and half of B fails in either case, as the half is no member of the reference.
        EXPECT_TRUE(std::ranges::includes(m_files, outcome.files)) << "A file is wrong or incomplete";
        if (!outcome.failed && !mayLackFiles)
        {
            EXPECT_EQ(outcome.files.size(), m_files.size()) << "A file is lost without an error";
        }
    }

    void ExpectStartsOfFiles(const Outcome& outcome) const
    {
        for (const std::string& file : outcome.files)
        {
            EXPECT_TRUE(std::ranges::any_of(m_files, [&](const std::string& whole) {
                return whole.starts_with(file);
            })) << "A file is wrong";
        }
    }

    void Truncate(Reader read, std::size_t length) const
    {
        SCOPED_TRACE("cut to " + std::to_string(length));
        const std::string head = m_sample.substr(0, length);
        if (GetParam().cutMayShorten)
            ExpectStartsOfFiles(read(head));
        else
            ExpectRightDataOrError(read(head), GetParam().mayEndAfter(head));
    }

    void Flip(Reader read, std::size_t position, char mask) const
    {
        // The mask is cut to 8 bits because char may be signed: '\xFF' would otherwise be shown as
        // -1 instead of 255.
        SCOPED_TRACE("byte " + std::to_string(position) + " xor " + std::to_string(mask & 0xFF));
        std::string damaged = m_sample;
        damaged[position] ^= mask;
        const Outcome outcome = read(damaged);
        // Without checksums all that can be asked is to survive.
        if (m_hasChecksums)
            ExpectRightDataOrError(outcome, false);
    }

    // At about so many places, or at all. An odd stride meets every column of a table of records.
    void DamageEvenly(Reader read, std::size_t places) const
    {
        // A sample of 4096 bytes and 1000 places give 4, made odd as 5. One of 300 bytes gives 0,
        // made 1, so every position is met.
        const std::size_t stride = m_sample.size() / places | 1;
        for (std::size_t position = 0; position < m_sample.size() && !HasFailure(); position += stride)
        {
            Truncate(read, position);
            Flip(read, position, '\xFF');
            // Flips one bit, chosen by the position: at position 13 it is bit 5, mask 0x20. The
            // odd stride takes the choice through all eight bits in turn.
            Flip(read, position, static_cast<char>(1 << position % 8));
        }
    }

private:
    // The order of these members matters: the sample and the progress are used to initialise
    // m_hasChecksums below.
    const std::string m_sample = MakeSample(GetParam());
    CBoundedProgress m_progress;
    const bool m_hasChecksums = OpenFromMemory(m_sample, m_progress)->CreateChecksumFilter() != nullptr;
    FileContents m_files;
};

} // namespace

TEST_P(Damage, GivesTheRightDataOrAnError)
{
    // Each place costs three readings, so 1000 places mean about 3000 for a sample.
    DamageEvenly(ReadInMemory, host::IsUnderWine() ? 60 : 1000);
}

TEST_P(Damage, LeavesNoPartialFile)
{
    DamageEvenly(ExtractToDisk, host::IsUnderWine() ? 2 : 7);
}

INSTANTIATE_TEST_SUITE_P(Samples, Damage,
                         testing::ValuesIn(GetSampleArchives().begin(), GetSampleArchives().end()),
                         testing::PrintToStringParamName());
