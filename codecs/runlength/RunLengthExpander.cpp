/*
 * Expands the run-length code as a state machine that is fed one byte a call. Take acts on the
 * state the last byte left, and answers with a number of copies while m_last holds the byte to
 * copy. An escape may be split between calls, as the state outlives them.
 */
#include "codecs/runlength/RunLengthExpander.h"

#include <utility>

void CRunLengthExpander::Reset()
{
    m_state = State::Plain;
    m_last = 0;
    m_hasByte = false;
    m_held = kNoByte;
}

int CRunLengthExpander::Take(BYTE coded)
{
    switch (std::exchange(m_state, State::Plain))
    {
    case State::AfterEscape:
        return TakeCount(coded);
    case State::AfterLead:
        if (coded == m_escape.second)
        {
            m_state = State::AfterEscape;
            return 0;
        }
        // Held rather than output, since it may itself be a lead that opens an escape.
        m_held = coded;
        return Literal(m_escape.lead);
    case State::Plain:
        break;
    }
    return TakePlain(coded);
}

int CRunLengthExpander::TakeHeld()
{
    return TakePlain(static_cast<BYTE>(std::exchange(m_held, kNoByte)));
}

int CRunLengthExpander::End()
{
    if (m_state != State::AfterLead)
        return 0;
    m_state = State::Plain;
    return Literal(m_escape.lead);
}

int CRunLengthExpander::TakePlain(BYTE coded)
{
    if (coded != m_escape.lead)
        return Literal(coded);
    m_state = m_escape.second == RunLengthEscape::kNone ? State::AfterEscape : State::AfterLead;
    return 0;
}

int CRunLengthExpander::TakeCount(BYTE count)
{
    if (count == 0)
    {
        // The second byte of the escape differs from the lead, so it comes out as itself.
        if (m_escape.second != RunLengthEscape::kNone)
            m_held = m_escape.second;
        return Literal(m_escape.lead);
    }
    if (!m_hasByte && m_firstRun == FirstRun::RepeatsNothing)
        return 0;
    // After an A, count 4 gives three more copies, and count 1 gives none.
    return count - 1;
}

int CRunLengthExpander::Literal(BYTE byte)
{
    m_last = byte;
    m_hasByte = true;
    return 1;
}
