#pragma once

#include "framework/filters/Filter.h"

// Turns every line end that is read (CR, LF or CR LF) into CR LF. Writing changes nothing.
class CCRLFFilter : public CFilter
{
    DECLARE_DYNCREATE(CCRLFFilter)

public:
    CCRLFFilter();

    void Start() override;
    bool IsLengthKnown() const override { return false; }

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override { Source().Write(data, length); }

private:
    // The CR of a line end has been delivered, and its LF has not.
    bool m_owesLineFeed = false;
    bool m_lastWasCarriageReturn = false;
};
