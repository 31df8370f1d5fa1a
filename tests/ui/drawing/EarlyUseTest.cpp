#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/PatternBrush.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/drawing/TsImageList.h"

#include <gtest/gtest.h>

namespace
{

// A static object of another file that draws before main: the shared drawing objects it uses must already
// exist, and must not be made again afterwards.
struct EarlyUse
{
    HDC dc = nullptr;
    HGDIOBJ brush = nullptr;
    const CTessaryEnvironment* environment = nullptr;
    HGDIOBJ highlightBrush = nullptr;
    bool listMade = false;

    EarlyUse()
    {
        {
            CMemoryDC memory;
            dc = memory.m_hDC;
        }
        {
            C50PercentBrush pattern;
            brush = pattern.m_hObject;
        }
        environment = &CTessaryEnvironment::Get();
        highlightBrush = CTessaryEnvironment::Get().GetHighlightBrush().m_hObject;
        auto* list = new CTsImageList;
        list->AddRef();
        listMade = list->Create(16, 16, CTsImageList::kMask | 24, 0, 4) != nullptr;
        list->Release();
    }
} g_earlyUse;

TEST(EarlyUse, TheSharedDrawingObjectsMadeBeforeMainAreTheOnesUsedAfterIt)
{
    // The pool gave a DC then; which one it gives now depends on the order of the earlier tests.
    EXPECT_NE(g_earlyUse.dc, nullptr);
    C50PercentBrush pattern;
    EXPECT_EQ(pattern.m_hObject, g_earlyUse.brush);
    EXPECT_EQ(&CTessaryEnvironment::Get(), g_earlyUse.environment);
    EXPECT_EQ(CTessaryEnvironment::Get().GetHighlightBrush().m_hObject, g_earlyUse.highlightBrush);
    EXPECT_TRUE(g_earlyUse.listMade);
}

} // namespace
