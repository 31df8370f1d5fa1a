#include "platform/window/win32/View.h"
#include "platform/Messages.h"
#include "platform/String.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/PreviewView.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"
#include "resources/strings/preview.h"

#include <memory>

void CView::OnFilePrintPreview()
{
    // One preview at a time: a frame that shows one already has no menu or bar to ask for another.
    if (CFrameWnd* frame = GetTopLevelFrame())
    {
        const HWND pane = ::GetDlgItem(frame->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST));
        CWnd* shown = CWnd::FromHandlePermanent(pane);
        if (shown && shown->IsKindOf(RUNTIME_CLASS(CPreviewView)))
            return;
    }
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = true;
    const bool prepared = OnPreparePrinting(info.get());
    // A view that prepared nothing of its own previews on the default printer.
    if (!prepared || (!info->m_pPD->m_pd.hDC && !DoPreparePrinting(info.get())))
    {
        if (info->m_pPD->m_pd.hDC)
            DeleteDC(info->m_pPD->m_pd.hDC);
        return;
    }
    CPreviewView::Start(this, info.release());
}

bool CView::DoPreparePrinting(CPrintInfo* info)
{
    PRINTDLGA& dialog = info->m_pPD->m_pd;
    if (dialog.hDC)
        return true;
    if (info->m_bPreview || info->m_bDirect)
    {
        // A printer the caller chose stays; else the default one.
        if (dialog.hDevNames || info->m_pPD->GetDefaults())
            dialog.hDC = info->m_pPD->CreatePrinterDC();
    }
    else
    {
        dialog.Flags |= PD_RETURNDC;
        dialog.hwndOwner = m_hWnd;
        if (info->m_pPD->DoModal() != IDOK)
            return false;
    }
    if (!dialog.hDC)
    {
        AfxMessageBox(LoadResourceString(IDS_PREVIEW_NO_PRINTER), MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
