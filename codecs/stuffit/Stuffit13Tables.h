#pragma once

#include "platform/Types.h"

// The predefined codes of StuffIt's LZSC method (13), whose block header names one of them by its set number.
constexpr int kStuffit13PredefinedSets = 5;
constexpr int kStuffit13Symbols = 321;
constexpr int kStuffit13MostOffsetSymbols = 17;

struct Stuffit13CodeSet
{
    // Literals and lengths after a literal, and after a match.
    BYTE first[kStuffit13Symbols];
    BYTE second[kStuffit13Symbols];
    BYTE offsets[kStuffit13MostOffsetSymbols];
    int offsetCount;
};

// Of set 1 to 5.
const Stuffit13CodeSet& GetStuffit13CodeSet(int set);
