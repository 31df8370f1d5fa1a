#include "platform/window/win32/ViewPrinting.h"

#include "platform/ScopeExit.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PrintInfo.h"
#include "platform/window/win32/View.h"

bool PrintViewPages(CView& view, CDC& dc, CPrintInfo& info, const char* title, const char* output)
{
    DOCINFOA document{};
    document.cbSize = sizeof document;
    document.lpszDocName = title;
    document.lpszOutput = output;
    view.OnBeginPrinting(&dc, &info);
    // The view's printing state goes whatever a page throws.
    CScopeExit end([&] { view.OnEndPrinting(&dc, &info); });
    dc.m_bPrinting = true;
    if (StartDocA(dc, &document) <= 0)
        return false;
    bool printed = true;
    const UINT last = info.GetToPage();
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting;
         ++info.m_nCurPage)
    {
        if (StartPage(dc) <= 0)
        {
            printed = false;
            break;
        }
        info.m_rectDraw = RECT{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
        view.OnPrint(&dc, &info);
        if (EndPage(dc) <= 0)
        {
            printed = false;
            break;
        }
    }
    if (printed)
        EndDoc(dc);
    else
        AbortDoc(dc);
    return printed;
}
