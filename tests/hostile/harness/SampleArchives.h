#pragma once

#include "archive/Archiver.h"

#include <ostream>
#include <span>

constexpr char kSamplePassword[] = "secret";

// A small sound archive: a seed of the fuzzers and a subject of the damage suite. Those that our own writers
// make also tell the traversal suite which formats there are.
struct SampleArchive
{
    const char* name;
    // Makes the file $out from the files in the current folder. $password and $root, the repository, are set.
    const char* command = nullptr;

    // Without a command: our writer of this format.
    const CRuntimeClass* writer = nullptr;
    int methodCode = 0;
    // For a format that names its methods by bytes.
    const char* methodBytes = nullptr;
    bool encrypted = false;

    // Whether so much of the archive is a sound, shorter one, so that nobody can tell that it was cut.
    bool (*mayEndAfter)(std::string_view head) = [](std::string_view) { return false; };
    // Whether a cut archive may read as a sound one whose file is only the start of the real one: the formats
    // that record neither the size nor the end of their data.
    bool cutMayShorten = false;
    // Whether the format stores no names, and names its member after the archive file.
    bool namesFromFile = false;
};

std::span<const SampleArchive> GetSampleArchives();
// The bytes of the archive.
std::string MakeSample(const SampleArchive& sample);

inline void PrintTo(const SampleArchive& sample, std::ostream* out)
{
    *out << sample.name;
}
