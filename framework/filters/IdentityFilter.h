#pragma once

#include "framework/filters/Filter.h"
#include "framework/utilities/TextDetection.h"

// The method "Store": passes bytes on unchanged and, when writing, tells the entry whether they are text.
class CIdentityFilter : public CFilter
{
    DECLARE_DYNCREATE(CIdentityFilter)

public:
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    CTextDetector m_detector;
};
