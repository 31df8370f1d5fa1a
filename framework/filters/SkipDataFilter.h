#pragma once

#include "framework/filters/Filter.h"

// Counts what is written to it and keeps nothing.
class CSkipDataFilter : public CFilter
{
    DECLARE_DYNCREATE(CSkipDataFilter)

public:
    bool HasChecksum() const override { return false; }

protected:
    void DeviceWrite(const BYTE* data, int length) override;
};
