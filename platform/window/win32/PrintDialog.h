#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <commdlg.h>

class CWnd;

// The system's print dialog, and the printer it leaves chosen.
class CPrintDialog
{
public:
    explicit CPrintDialog(bool printSetupOnly, DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // IDOK or IDCANCEL.
    INT_PTR DoModal();
    // The default printer, without showing anything. False when there is none.
    bool GetDefaults();
    // A device context for the chosen printer; the caller deletes it. Null without a printer.
    HDC CreatePrinterDC();
    CString GetDeviceName() const;
    bool PrintAll() const { return (m_pd.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0; }
    bool PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }

    PRINTDLGA m_pd{};

private:
    void FreeHandles();
};
