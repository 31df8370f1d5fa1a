#pragma once

#include "framework/filters/Filter.h"

// One member's bytes out of the decoded data of its cabinet folder.
class CCabRangeFilter : public CFilter
{
    DECLARE_DYNCREATE(CCabRangeFilter)

public:
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    FileSize m_skip = 0;
};
