#pragma once

#include "platform/window/win32/DC.h"

// A memory DC compatible with the screen, taken from a pool of the ten nesting depths and given back with its
// state as it was taken, so that drawing code needs no DC of its own and selects what it likes.
class CMemoryDC : public CDC
{
public:
    CMemoryDC();
    ~CMemoryDC() override;

    // How many memory DCs the pool has made since the program started; for tests of the reuse.
    static int GetCreatedCount();

private:
    int m_savedState = 0;
    bool m_pooled = false;
};
