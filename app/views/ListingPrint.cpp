#include "app/views/ListingPrint.h"

#include "platform/ScopeExit.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/View.h"
#include "resources/windows/frames_ids.h"

namespace
{

CString g_directPrinter;

} // namespace

const CString& GetDirectPrinter()
{
    return g_directPrinter;
}

void PrintListingDirect(CDocument* document, const CString& printer)
{
    if (!document || document->GetViews().empty())
        return;
    // To the document's own frame: a window opened without being shown is not the main window's active one.
    CView* view = document->GetViews().front();
    CFrameWnd* frame = view->GetParentFrame();
    CWnd* target = frame ? static_cast<CWnd*>(frame) : view;
    g_directPrinter = printer;
    const CScopeExit reset([] { g_directPrinter.Empty(); });
    target->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
}
