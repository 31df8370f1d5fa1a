/*
 * Prints strings through GoogleTest's own printer for std::string, hence in quotes, and times as
 * plain numbers.
 */
#pragma once

#include "platform/String.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

// How GoogleTest shows our value types.

inline void PrintTo(const CString& text, std::ostream* out)
{
    *out << testing::PrintToString(std::string(text.View()));
}

inline void PrintTo(CTime time, std::ostream* out)
{
    *out << time.GetTime();
}
