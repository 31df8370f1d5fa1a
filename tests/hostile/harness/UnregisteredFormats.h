#pragma once

#include "tests/hostile/harness/SampleArchives.h"

#include <string>

// The readers that the engine has and the program does not register, so that no file of the user's ever reaches
// them. They are fuzzed all the same: a later version may register them, and a nested archive may be opened
// with any handler.

// While it lives, identification knows these formats and no others.
class CUnregisteredFormatsScope
{
public:
    CUnregisteredFormatsScope();
    ~CUnregisteredFormatsScope();
    CUnregisteredFormatsScope(const CUnregisteredFormatsScope&) = delete;
    CUnregisteredFormatsScope& operator=(const CUnregisteredFormatsScope&) = delete;
};

// As ExerciseArchive, among these formats: each is identified by its own signature.
std::string ExerciseUnregisteredArchive(std::string_view bytes);

// Sound archives of these formats, from real tools where there are any.
std::span<const SampleArchive> GetUnregisteredSampleArchives();
