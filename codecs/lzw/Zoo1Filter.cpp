/*
 * Caps the LZW engine's codes at 13 bits, 8,192 codes.
 */
#include "codecs/lzw/Zoo1Filter.h"

IMPLEMENT_DYNCREATE(CZoo1Filter, CLZWFilter)

CZoo1Filter::CZoo1Filter()
{
    constexpr int kMaxCodeWidth = 13;
    SetMaxCodeWidth(kMaxCodeWidth);
}
