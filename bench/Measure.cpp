/*
 * Times actions as the difference of two clock readings, picks medians from repeated runs, and
 * wraps shell and file work so that failures become exceptions.
 */
#include "bench/Measure.h"

#include "bench/Host.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

double MeasureProcessorTime(const std::function<void()>& action)
{
    const double start = GetProcessorSeconds();
    action();
    return GetProcessorSeconds() - start;
}

double MeasureWallTime(const std::function<void()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The medians keep the order of the contenders. There must be at least one run, or the index of
// the median points at nothing.
std::vector<double> MeasureInTurns(int runs, const std::vector<std::function<double()>>& contenders)
{
    std::vector<std::vector<double>> times(contenders.size());
    for (int run = 0; run < runs; ++run)
    {
        for (std::size_t i = 0; i < contenders.size(); ++i)
            times[i].push_back(contenders[i]());
    }

    std::vector<double> medians;
    for (std::vector<double>& ofOne : times)
    {
        std::ranges::sort(ofOne);
        // With 5 runs this is index 2, the middle one; with 4 it is index 2 as well, the slower of
        // the two middle times.
        medians.push_back(ofOne[runs / 2]);
    }
    return medians;
}

void RunShell(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("This failed: " + command);
}

std::string ReadWholeFile(const std::string& path)
{
    std::string bytes(std::filesystem::file_size(path), '\0');
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), bytes.size()))
        throw std::runtime_error("Cannot read " + path);
    return bytes;
}

void WriteWholeFile(const std::string& path, std::string_view bytes)
{
    // Without the flush, an error in writing the buffered tail would surface only in the
    // destructor, which reports nothing.
    if (!std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size()).flush())
        throw std::runtime_error("Cannot write " + path);
}
