#include "dialogs/vba/VBAWindows.h"

IMPLEMENT_DYNAMIC(CVBAEditWindow, CWnd)
IMPLEMENT_DYNAMIC(CVBAObjectBrowserWindow, CWnd)
IMPLEMENT_DYNAMIC(CVBAProjectWindow, CWnd)
IMPLEMENT_DYNAMIC(CVBAPropertyWindow, CWnd)
IMPLEMENT_DYNCREATE(CVBAFormDocument, CDocument)
IMPLEMENT_DYNAMIC(CVBAScrollView, CScrollView)
IMPLEMENT_DYNCREATE(CVBAFormView, CVBAScrollView)
IMPLEMENT_DYNCREATE(CVBAProjectView, CVBAScrollView)
IMPLEMENT_DYNCREATE(CVBAPropertyView, CVBAScrollView)

void CVBAScrollView::OnInitialUpdate()
{
    SetScrollSizes(MM_TEXT, kSize);
}
