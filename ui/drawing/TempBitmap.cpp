/*
 * Lends one scratch bitmap to one thread at a time and replaces it when the asked size or depth
 * does not fit. The destructor detaches the handle before unlocking, so the bitmap lives on for
 * the next holder.
 */
#include "ui/drawing/TempBitmap.h"

#include "platform/Sync.h"

namespace
{

struct ScratchBitmap
{
    CCriticalSection lock;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

    ~ScratchBitmap()
    {
        if (bitmap)
            DeleteObject(bitmap);
    }
};

ScratchBitmap& Scratch()
{
    static ScratchBitmap scratch;
    return scratch;
}

} // namespace

CTempBitmap::CTempBitmap(HDC dc, int width, int height)
{
    ScratchBitmap& scratch = Scratch();
    scratch.lock.Lock();
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    const bool fits =
        scratch.bitmap && scratch.bitsPerPixel == bits && scratch.width >= width && scratch.height >= height;
    if (!fits && width && height)
    {
        if (scratch.bitmap)
            ::DeleteObject(scratch.bitmap);
        // The new bitmap has just the asked size: after 100x20, asking for 50x40 leaves 50x40.
        scratch.bitmap = ::CreateCompatibleBitmap(dc, width, height);
        scratch.width = scratch.bitmap ? width : 0;
        scratch.height = scratch.bitmap ? height : 0;
        scratch.bitsPerPixel = scratch.bitmap ? bits : 0;
    }
    Attach(scratch.bitmap);
}

CTempBitmap::~CTempBitmap()
{
    Detach();
    Scratch().lock.Unlock();
}
