#pragma once

#include "platform/Types.h"

// The bytes that make an escape of the run-length code: one, or a lead and a second byte that must follow it.
struct RunLengthEscape
{
    static constexpr int kNone = -1;

    BYTE lead;
    // Differs from the lead; kNone for an escape of one byte.
    int second;
};

// The run-length code that ARC, StuffIt, BinHex and Compact Pro share. An escape and a count n stand for n
// copies in all of the byte before them, the first of which has come already; the escape and 0 stand for the
// escape itself, the last byte of which a run may then repeat. The code is fed one byte at a time.
//
// ARC, StuffIt and BinHex escape with the one byte 0x90. Compact Pro escapes with two, 0x81 0x82, and an 0x81
// that another byte follows stands for itself: that byte is then read anew.
class CRunLengthExpander
{
public:
    static constexpr BYTE kEscape = 0x90;
    static constexpr RunLengthEscape kOneByteEscape{kEscape, RunLengthEscape::kNone};
    static constexpr RunLengthEscape kCompactProEscape{0x81, 0x82};

    // What a run repeats when no byte has come before it: zeros, as ARC, BinHex and Compact Pro have it, or
    // nothing.
    enum class FirstRun
    {
        RepeatsZero,
        RepeatsNothing
    };

    explicit CRunLengthExpander(FirstRun firstRun, RunLengthEscape escape = kOneByteEscape)
        : m_firstRun(firstRun), m_escape(escape)
    {
    }

    void Reset();
    // Takes the next byte of the code, and answers how many copies of GetByte it stands for. With a two-byte
    // escape, a byte may then be held, to be taken by TakeHeld before the next byte of the code.
    int Take(BYTE coded);
    bool HoldsByte() const { return m_held != kNoByte; }
    int TakeHeld();
    // The code has ended: answers how many copies of GetByte a lead byte that ended it stands for.
    int End();
    BYTE GetByte() const { return m_last; }
    // The code so far ends with an escape that awaits its count.
    bool IsAfterEscape() const { return m_state == State::AfterEscape; }

private:
    static constexpr int kNoByte = -1;

    enum class State
    {
        Plain,
        AfterLead,
        AfterEscape
    };

    int TakePlain(BYTE coded);
    int TakeCount(BYTE count);
    int Literal(BYTE byte);

    FirstRun m_firstRun;
    RunLengthEscape m_escape;
    State m_state = State::Plain;
    BYTE m_last = 0;
    bool m_hasByte = false;
    int m_held = kNoByte;
};
