#pragma once

#include "archive/Archiver.h"
#include "tests/hostile/harness/BoundedProgress.h"

#include <set>

// Without their names, which no checksum covers.
using FileContents = std::multiset<std::string>;

// A file that is no archive is ArchiveError::Signature.
CRefPtr<CArchiver> OpenFromMemory(std::string_view bytes, CProgressManager& progress);
std::string SaveToMemory(CArchiver& archive, CProgressManager& progress);

// Every file below the folder, at any depth.
std::vector<CRefPtr<CArchiverFile>> ListFiles(const CArchiverFile& folder);
// Leaves out the files that fail.
FileContents ReadFiles(const CArchiver& archive, CBoundedProgress& progress);

// Divides an input into the files of a multi-part archive.
constexpr std::string_view kPartSeparator = "<next part>";

// Identifies, opens, lists and reads any bytes, then saves what was opened. Returns the message of the first
// failure, if any. Throws std::logic_error when a save that succeeded has lost a file that could be read.
std::string ExerciseArchive(std::string_view bytes);
