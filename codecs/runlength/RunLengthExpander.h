#pragma once

#include "platform/Types.h"

// The run-length code that ARC, StuffIt and BinHex share. An escape byte and a count n stand for n copies in
// all of the byte before them, the first of which has come already; the escape and 0 stand for the escape
// itself, which a run may then repeat. The code is fed one byte at a time.
class CRunLengthExpander
{
public:
    static constexpr BYTE kEscape = 0x90;

    // What a run repeats when no byte has come before it: zeros, as ARC and BinHex have it, or nothing.
    enum class FirstRun
    {
        RepeatsZero,
        RepeatsNothing
    };

    explicit CRunLengthExpander(FirstRun firstRun) : m_firstRun(firstRun) {}

    void Reset();
    // Takes the next byte of the code, and answers how many copies of GetByte it stands for.
    int Take(BYTE coded);
    BYTE GetByte() const { return m_last; }
    // The code so far ends with an escape that awaits its count.
    bool IsAfterEscape() const { return m_afterEscape; }

private:
    FirstRun m_firstRun;
    BYTE m_last = 0;
    bool m_hasByte = false;
    bool m_afterEscape = false;
};
