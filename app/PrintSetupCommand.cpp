/*
 * Answers the Print Setup command by running the setup over the main window.
 */
#include "app/QuorlenApplication.h"

#include "app/views/ListingPrint.h"

void CQuorlenApplication::OnFilePrintSetup()
{
    RunPrintSetup(m_pMainWnd);
}
