#pragma once

#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/hostile/harness/DecoderExercise.h"

// Every other target is a family of decoders.
constexpr std::string_view kArchiveTarget = "archive";

// The message of the first failure, if any.
inline std::string ExerciseTarget(std::string_view target, std::string_view input)
{
    return target == kArchiveTarget ? ExerciseArchive(input) : ExerciseDecoder(target, input);
}
