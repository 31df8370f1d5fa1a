// Compares our codecs and archive operations with the tools that users would pick instead. See README.md.

#include "bench/ArchiveTable.h"
#include "bench/CodecTable.h"
#include "bench/Host.h"
#include "framework/errors/TessaryException.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{

Options ParseOptions(const std::vector<std::string>& arguments)
{
    const std::runtime_error usage("Usage: bench --inputs FOLDER [--program EXE] [--runs N] [--only REGEX]");
    Options options;
    for (std::size_t i = 0; i < arguments.size(); i += 2)
    {
        if (i + 1 == arguments.size())
            throw usage;
        const std::string& value = arguments[i + 1];
        if (arguments[i] == "--inputs")
            options.inputs = std::filesystem::absolute(value).string();
        else if (arguments[i] == "--program")
            options.program = std::filesystem::absolute(value).string();
        else if (arguments[i] == "--runs")
            options.runs = std::stoi(value);
        else if (arguments[i] == "--only")
            options.only = value;
        else
            throw usage;
    }
    if (options.inputs.empty() || options.runs < 1)
        throw usage;
    return options;
}

void Run(const Options& options)
{
    // One folder for each run: two runs on the same inputs would otherwise remove each other's files.
    const std::filesystem::path scratch = options.inputs + "/scratch-" + std::to_string(GetProcessNumber());
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directory(scratch);
    std::filesystem::current_path(scratch);

    PrintCodecTable(options);
    PrintArchiveTable(options);
    // Windows removes no folder that is a process's current one.
    std::filesystem::current_path(options.inputs);
    std::filesystem::remove_all(scratch);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try
    {
        Run(ParseOptions({argv + 1, argv + argc}));
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
    }
    catch (CTessaryException* error)
    {
        std::fprintf(stderr, "%s\n", error->Describe().GetString());
        error->Delete();
    }
    return EXIT_FAILURE;
}
