/*
 * Wraps PrintDlgA around one PRINTDLGA that carries the printer choice from call to call. The
 * dialog or the silent default lookup leaves two global memory handles in it, and the device name
 * and printer context are read out of those. The object owns the handles and frees them on
 * destruction.
 */
#include "platform/window/win32/PrintDialog.h"

#include "platform/window/win32/Wnd.h"

CPrintDialog::CPrintDialog(bool printSetupOnly, DWORD flags, CWnd* parent)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    FreeHandles();
}

void CPrintDialog::FreeHandles()
{
    if (m_pd.hDevMode)
        GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames)
        GlobalFree(m_pd.hDevNames);
    m_pd.hDevMode = m_pd.hDevNames = nullptr;
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.Flags &= ~PD_RETURNDEFAULT;
    return PrintDlgA(&m_pd) ? IDOK : IDCANCEL;
}

bool CPrintDialog::GetDefaults()
{
    // PD_RETURNDEFAULT requires both handles to be null on entry, so an earlier choice is gone
    // even when the lookup fails.
    FreeHandles();
    const DWORD flags = m_pd.Flags;
    m_pd.Flags = (flags & ~PD_RETURNDC) | PD_RETURNDEFAULT;
    const bool found = PrintDlgA(&m_pd) != 0;
    m_pd.Flags = flags;
    return found;
}

CString CPrintDialog::GetDeviceName() const
{
    if (!m_pd.hDevNames)
        return {};
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_pd.hDevNames));
    // The DEVNAMES offsets count from the start of the locked block, and the name is copied before
    // the unlock.
    CString name(reinterpret_cast<const char*>(names) + names->wDeviceOffset);
    GlobalUnlock(m_pd.hDevNames);
    return name;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (!m_pd.hDevNames)
        return nullptr;
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(m_pd.hDevNames));
    const char* base = reinterpret_cast<const char*>(names);
    const auto* mode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    const HDC dc = CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, nullptr, mode);
    if (mode)
        GlobalUnlock(m_pd.hDevMode);
    GlobalUnlock(m_pd.hDevNames);
    return dc;
}
