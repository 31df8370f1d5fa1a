#pragma once

#include <string>
#include <string_view>

// StuffIt's MW method, written for the tests since no tool writes it: greedy on the dictionary that the
// decoder builds, each new entry the phrase of the code before followed by that of the code just written.
// Codes start at 9 bits, least significant bit first; the dictionary stops growing at 16384 entries, and the
// codes grow to 15 bits then. A restart code is written before the data, and whenever the dictionary is full,
// when asked.
std::string EncodeStuffitMW(std::string_view plain, bool restartFirst = false, bool restartWhenFull = false);
