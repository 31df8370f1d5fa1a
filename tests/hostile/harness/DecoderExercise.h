#pragma once

#include <string>
#include <vector>

// A decoder's input is a short header, which picks one of the family's filters and describes the entry, and
// then the stored data.

// Decodes the input twice, in pieces of different sizes. Returns the message of the failure, if any. Throws
// std::logic_error when the data differs.
std::string ExerciseDecoder(std::string_view family, std::string_view input);

// From the family's encoders, and from the entries of the sample archives that it decodes.
std::vector<std::string> MakeDecoderSeeds(std::string_view family);
