#pragma once

#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/hostile/harness/DecoderExercise.h"
#include "tests/hostile/harness/UnregisteredFormats.h"

// Every other target is a family of decoders.
constexpr std::string_view kArchiveTarget = "archive";
constexpr std::string_view kUnregisteredTarget = "unregistered";

// The message of the first failure, if any.
inline std::string ExerciseTarget(std::string_view target, std::string_view input)
{
    if (target == kArchiveTarget)
        return ExerciseArchive(input);
    if (target == kUnregisteredTarget)
        return ExerciseUnregisteredArchive(input);
    return ExerciseDecoder(target, input);
}
