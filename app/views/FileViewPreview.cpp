#include "app/views/FileView.h"
#include "app/views/ListingPrint.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"

bool CFileView::OnPreparePrinting(CPrintInfo* info)
{
    info->m_nNumPreviewPages = 1;
    // The preview shows the pages of the printer that the listing would print on.
    if (info->m_bPreview && !info->m_pPD->m_pd.hDC && !GetChosenPrinter().IsEmpty())
        info->m_pPD->m_pd.hDC = CreateChosenPrinterDC();
    return DoPreparePrinting(info);
}
