#include "bench/ArchiveTable.h"

#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "bench/EngineOperations.h"
#include "bench/Measure.h"
#include "framework/files/ParallelCompressor.h"

#include <cstdio>
#include <filesystem>

namespace
{

constexpr int kStore = 0;
constexpr int kDeflate = 8;

// One kind of archive of one input. The commands find the archive in $A and the input's name in $I; they
// create from the folder of the inputs, and extract into the current one.
struct Contest
{
    std::string name;
    std::string input;
    ArchiveKind kind;
    std::string createCommand;
    std::string extractCommand;
    // The console mode has no say in method and encryption.
    bool alsoAsProgram = false;
};

std::vector<Contest> GetContests()
{
    const CRuntimeClass* const zip = RUNTIME_CLASS(CZipArchiver);
    return {
        {"zip", "tree", {zip, kDeflate}, "zip -qr -4 $A $I", "unzip -q $A", true},
        {"zip small", "files", {zip, kDeflate}, "zip -qr -6 $A $I", "unzip -q $A", true},
        {"zip stored", "tree", {zip, kStore}, "zip -qr -0 $A $I", "unzip -q $A"},
        {"zip encrypted", "tree", {zip, kDeflate, "key"}, "zip -qr -4 -P key $A $I", "unzip -q -P key $A"},
        {"gzip", "large", {RUNTIME_CLASS(CGZipArchiver), kDeflate}, "gzip -4 -c $I > $A", "gzip -dc $A > $I"},
    };
}

// With extensions, or zip would add its own.
constexpr const char* kOurArchive = "ours.zip";
constexpr const char* kReferenceArchive = "reference.zip";
constexpr const char* kExtracted = "extracted";

using Action = std::function<void()>;
using Clock = double (*)(const Action&);

// Both lines of one of our ways, the engine or the program, in one contest.
class CRace
{
public:
    // The floor, where there is one, copies the input into the current folder as the system's own tool
    // does: no program of ours can create or extract the files faster than that.
    CRace(const Options& options, const Contest& contest, const std::string& way, Clock clock,
          const Action& floor = {})
        : m_options(options), m_contest(contest), m_way(way), m_clock(clock), m_floor(floor)
    {
    }

    void Run(const Action& create, const Action& extract) const
    {
        if (!m_options.Selects(m_contest.name, m_way))
            return;

        const auto createTheirs = [&] {
            RunTool(m_contest.createCommand, kReferenceArchive, m_options.inputs);
        };
        const std::vector<double> creating =
            Measure({Timed(kOurArchive, create), Timed(kReferenceArchive, createTheirs)});
        Verify([&] { RunTool(m_contest.extractCommand, kOurArchive, kExtracted); });
        Print("create", creating, kOurArchive, m_contest.createCommand);

        const auto extractTheirs = [&] { RunTool(m_contest.extractCommand, kReferenceArchive, kExtracted); };
        const std::vector<double> extracting =
            Measure({Timed(kExtracted, extract), Timed(kExtracted, extractTheirs)});
        Verify(extract);
        Print("extract", extracting, kReferenceArchive, m_contest.extractCommand);
    }

private:
    // The floor takes its turn with the others.
    std::vector<double> Measure(std::vector<std::function<double()>> contenders) const
    {
        if (m_floor)
            contenders.push_back(Timed(kExtracted, [this] {
                std::filesystem::current_path(kExtracted);
                m_floor();
                std::filesystem::current_path("..");
            }));
        return MeasureInTurns(m_options.runs, contenders);
    }

    void RunTool(const std::string& command, const char* archive, const std::string& folder) const
    {
        RunShell("A=$(realpath --relative-to='" + folder + "' " + archive + ") I=" + m_contest.input +
                 "; cd '" + folder + "' && " + command);
    }

    // Every run starts without its result.
    std::function<double()> Timed(const char* result, const Action& action) const
    {
        return [=, this] {
            std::filesystem::remove_all(result);
            std::filesystem::create_directory(kExtracted);
            return m_clock(action);
        };
    }

    // We extract text with the line ends of Windows.
    void Verify(const Action& extract) const
    {
        Timed(kExtracted, extract)();
        RunShell("diff -r --strip-trailing-cr '" + m_options.inputs + "/" + m_contest.input + "' " +
                 kExtracted + "/* > /dev/null");
    }

    void Print(const char* operation, const std::vector<double>& seconds, const char* ourArchive,
               const std::string& command) const
    {
        std::printf("%-13s %-7s %-7s %-6s %7.2f %7.2f %6.2f %10ju %10ju  %-13s", m_contest.name.c_str(),
                    m_way.c_str(), operation, m_contest.input.c_str(), seconds[0], seconds[1],
                    seconds[1] / seconds[0], std::filesystem::file_size(ourArchive),
                    std::filesystem::file_size(kReferenceArchive),
                    command.substr(0, command.find(" $")).c_str());
        // As a share of the floor, which is the figure to bring down.
        if (m_floor)
            std::printf(" | xcopy %7.2f %6.2f", seconds[2], seconds[0] / seconds[2]);
        std::printf("\n");
    }

    const Options& m_options;
    const Contest& m_contest;
    std::string m_way;
    Clock m_clock;
    Action m_floor;
};

// On the clock on the wall: creating keeps a processor each busy, and their time would add up. The way
// "1 thread" compresses one file after the other.
void RaceEngine(const Options& options, const Contest& contest)
{
    for (const unsigned workers : {0u, 1u})
    {
        CParallelCompressor::SetWorkerCount(workers);
        CRace(options, contest, workers == 1 ? "1thread" : "engine", MeasureWallTime)
            .Run([&] { CreateArchive(contest.kind, options.inputs + "/" + contest.input, kOurArchive); },
                 [&] { ExtractArchive(contest.kind, kReferenceArchive, kExtracted); });
        CParallelCompressor::SetWorkerCount(0);
    }
}

void RaceProgram(const Options& options, const Contest& contest)
{
    const auto runIn = [&](const std::string& folder, const std::string& arguments) {
        RunShell("HERE=Z:$(pwd | tr / '\\\\'); cd '" + folder + "' && wine '" + options.program + "' /term " +
                 arguments + " < /dev/null > /dev/null");
    };
    const auto here = [](const std::string& name) { return "\"$HERE\\\\" + name + "\""; };
    const auto copy = [&] {
        RunShell("wine xcopy /E /I /Q /Y \"Z:$(echo '" + options.inputs + "/" + contest.input +
                 "' | tr / '\\\\')\" " + contest.input + " < /dev/null > /dev/null");
    };
    CRace(options, contest, "program", MeasureWallTime, copy)
        .Run([&] { runIn(options.inputs, "A -R " + here(kOurArchive) + " " + contest.input); },
             [&] { runIn(kExtracted, "E " + here(kReferenceArchive)); });
}

// One member of 100 MB, extracted by the program under Wine from a ZIP file, and by libdeflate's gzip, a 64-bit
// Linux program that decodes the whole file in memory, from a gzip file: both made at the same level. The
// program's start (Wine's, its own, opening the archive and making a file) is timed on a ZIP file of one empty
// member and taken off its time, which leaves the decoding and the writing.
void RaceMemberExtraction(const Options& options)
{
    if (options.program.empty() || !options.Selects("zip member", "program"))
        return;
    const std::string input = "large";
    RunShell("cd '" + options.inputs + "' && zip -q -4 \"$OLDPWD/member.zip\" " + input + " && gzip -4 -c " +
             input + " > \"$OLDPWD/member.gz\"");
    RunShell(": > nothing && zip -q nothing.zip nothing && rm nothing");
    const auto extract = [&](const std::string& command) {
        return [=] {
            std::filesystem::remove_all(kExtracted);
            std::filesystem::create_directory(kExtracted);
            return MeasureWallTime([&] { RunShell("HERE=Z:$(pwd | tr / '\\\\'); cd " + std::string(kExtracted) +
                                                  " && " + command + " < /dev/null > /dev/null"); });
        };
    };
    const auto program = [&](const std::string& archive) {
        return extract("wine '" + options.program + "' /term E \"$HERE\\\\" + archive + "\"");
    };
    const std::vector<double> seconds = MeasureInTurns(
        options.runs, {program("member.zip"), extract("libdeflate-gzip -dc ../member.gz > " + input),
                       program("nothing.zip")});
    program("member.zip")();
    RunShell("cmp '" + options.inputs + "/" + input + "' " + kExtracted + "/" + input);

    const double decoding = seconds[0] - seconds[2];
    std::printf("%-13s %-7s %-7s %-6s %7.2f %7.2f %6.2f %10ju %10ju  %-13s | start %5.2f, without %5.2f %6.2f\n",
                "zip member", "program", "extract", input.c_str(), seconds[0], seconds[1], seconds[1] / seconds[0],
                std::filesystem::file_size("member.zip"), std::filesystem::file_size("member.gz"),
                "libdeflate-gzip", seconds[2], decoding, seconds[1] / decoding);
}

} // namespace

void PrintArchiveTable(const Options& options)
{
    std::printf("\n%-13s %-7s %-7s %-6s %7s %7s %6s %10s %10s  %s\n", "archive", "through", "to", "input",
                "our s", "ref s", "ratio", "our size", "ref size", "reference");
    const CEngineSession session;
    for (const Contest& contest : GetContests())
    {
        RaceEngine(options, contest);
        if (contest.alsoAsProgram && !options.program.empty())
            RaceProgram(options, contest);
    }
    RaceMemberExtraction(options);
}
