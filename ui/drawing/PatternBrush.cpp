/*
 * Lends out two shared 8x8 pattern brushes, each made at its first loan and deleted when its
 * static holder is destroyed. A constructor takes the pattern's lock and attaches the shared
 * handle. The destructor detaches the handle before it unlocks, so that the base class has nothing
 * left to delete.
 */
#include "ui/drawing/PatternBrush.h"

#include "platform/Sync.h"

#include <array>

namespace
{

struct SharedPattern
{
    CCriticalSection lock;
    HBRUSH brush = nullptr;

    ~SharedPattern()
    {
        if (brush)
            DeleteObject(brush);
    }
};

// Rows of a monochrome 8x8 pattern, each in a 16-bit word as bitmaps want them.
HBRUSH MakePatternBrush(BYTE even, BYTE odd)
{
    std::array<WORD, 8> rows{};
    for (size_t row = 0; row < rows.size(); ++row)
        rows[row] = row % 2 ? odd : even;
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows.data());
    const HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
    if (bitmap)
        DeleteObject(bitmap);
    return brush;
}

// Both made on first use, with their locks.
SharedPattern& FiftyPercent()
{
    static SharedPattern pattern;
    return pattern;
}

SharedPattern& TwentyFivePercent()
{
    static SharedPattern pattern;
    return pattern;
}

HBRUSH Borrow(SharedPattern& pattern, BYTE even, BYTE odd)
{
    pattern.lock.Lock();
    if (!pattern.brush)
        pattern.brush = MakePatternBrush(even, odd);
    return pattern.brush;
}

} // namespace

C50PercentBrush::C50PercentBrush()
{
    Attach(Borrow(FiftyPercent(), 0xAA, 0x55));
}

C50PercentBrush::~C50PercentBrush()
{
    Detach();
    FiftyPercent().lock.Unlock();
}

C25PercentBrush::C25PercentBrush()
{
    // 0x77 is 01110111 and 0xDD is 11011101: two of the eight pixels in a row are clear, a quarter
    // of the pattern.
    Attach(Borrow(TwentyFivePercent(), 0x77, 0xDD));
}

C25PercentBrush::~C25PercentBrush()
{
    Detach();
    TwentyFivePercent().lock.Unlock();
}
