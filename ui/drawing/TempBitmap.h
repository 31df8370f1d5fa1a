#pragma once

#include "platform/window/win32/GdiObject.h"

// The one shared scratch bitmap, compatible with a DC and at least as large as asked, held under its lock for
// the object's lifetime. A size of 0 keeps whatever bitmap there is.
class CTempBitmap : public CBitmap
{
public:
    CTempBitmap(HDC dc, int width, int height);
    ~CTempBitmap() override;
};
