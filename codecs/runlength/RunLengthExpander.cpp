#include "codecs/runlength/RunLengthExpander.h"

void CRunLengthExpander::Reset()
{
    m_last = 0;
    m_hasByte = false;
    m_afterEscape = false;
}

int CRunLengthExpander::Take(BYTE coded)
{
    if (m_afterEscape)
    {
        m_afterEscape = false;
        if (coded == 0)
        {
            m_last = kEscape;
            m_hasByte = true;
            return 1;
        }
        if (!m_hasByte && m_firstRun == FirstRun::RepeatsNothing)
            return 0;
        return coded - 1;
    }
    if (coded == kEscape)
    {
        m_afterEscape = true;
        return 0;
    }
    m_last = coded;
    m_hasByte = true;
    return 1;
}
