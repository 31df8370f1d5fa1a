/*
 * Keeps two pieces of printer state for the listing's printing: a name that is set only while a
 * direct print runs, and the last Print Setup dialog that ended with OK. The view reads both when
 * it picks a device context. The setup's memory handles are copied whenever they pass to another
 * dialog, so no two dialogs hold the same block.
 */
#include "app/views/ListingPrint.h"

#include "platform/ScopeExit.h"
#include "platform/window/win32/Document.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/View.h"
#include "resources/windows/frames_ids.h"

#include <cstring>
#include <memory>

namespace
{

CString g_directPrinter;
std::unique_ptr<CPrintDialog> g_setup;

// The dialog frees what it holds, so each gets a copy of its own.
HGLOBAL CopyGlobal(HGLOBAL memory)
{
    if (!memory)
        return nullptr;
    const SIZE_T size = GlobalSize(memory);
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!copy)
        return nullptr;
    // Movable memory has no fixed address until it is locked, so both blocks are locked for the
    // copy and unlocked after it.
    std::memcpy(GlobalLock(copy), GlobalLock(memory), size);
    GlobalUnlock(memory);
    GlobalUnlock(copy);
    return copy;
}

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
    // SendMessage returns only after the command has run, so the name stays set throughout the
    // print and is cleared on leaving, also by an exception.
    const CScopeExit reset([] { g_directPrinter.Empty(); });
    target->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
}

void RunPrintSetup(CWnd* owner)
{
    // A fresh dialog works on copies, so a cancel drops it and leaves the earlier choice
    // untouched.
    auto setup = std::make_unique<CPrintDialog>(true, PD_PRINTSETUP, owner);
    if (g_setup)
    {
        setup->m_pd.hDevMode = CopyGlobal(g_setup->m_pd.hDevMode);
        setup->m_pd.hDevNames = CopyGlobal(g_setup->m_pd.hDevNames);
    }
    if (setup->DoModal() == IDOK)
        g_setup = std::move(setup);
}

CString GetChosenPrinter()
{
    return g_setup ? g_setup->GetDeviceName() : CString();
}

void OfferChosenPrinter(CPrintDialog& dialog)
{
    if (!g_setup || !g_setup->m_pd.hDevNames)
        return;
    // The dialog's old blocks are freed before their handles are overwritten, or they would leak.
    if (dialog.m_pd.hDevMode)
        GlobalFree(dialog.m_pd.hDevMode);
    if (dialog.m_pd.hDevNames)
        GlobalFree(dialog.m_pd.hDevNames);
    dialog.m_pd.hDevMode = CopyGlobal(g_setup->m_pd.hDevMode);
    dialog.m_pd.hDevNames = CopyGlobal(g_setup->m_pd.hDevNames);
}

HDC CreateChosenPrinterDC()
{
    return g_setup ? g_setup->CreatePrinterDC() : nullptr;
}
