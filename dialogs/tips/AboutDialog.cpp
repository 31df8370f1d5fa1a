#include "dialogs/tips/AboutDialog.h"

#include "dialogs/shell/ShellFunctions.h"
#include "platform/os/Process.h"
#include "resources/strings/application.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

#include <vector>

namespace
{

CString QueryVersionString(const std::vector<BYTE>& block, const char* name)
{
    void* value = nullptr;
    UINT length = 0;
    const CString path = CString("\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueA(block.data(), path, &value, &length) || !value || length == 0)
        return {};
    return static_cast<const char*>(value);
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDialog, CDialog)
ON_MESSAGE(WM_CTLCOLORSTATIC, OnColorStatic)
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
ON_CONTROL(STN_CLICKED, IDC_ABOUT_LINK, OnLinkClicked)
END_MESSAGE_MAP()

CAboutDialog::CAboutDialog(CWnd* parent) : CDialog(IDD_ABOUT, parent) {}

VersionStrings CAboutDialog::GetVersionStrings(const CString& programPath)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(programPath, &handle);
    if (size == 0)
    {
        const CString unavailable = LoadResourceString(IDS_VERSION_UNAVAILABLE);
        return {unavailable, unavailable, unavailable};
    }
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoA(programPath, 0, size, block.data()))
    {
        const CString unavailable = LoadResourceString(IDS_VERSION_UNAVAILABLE);
        return {unavailable, unavailable, unavailable};
    }
    return {QueryVersionString(block, "ProductName"), QueryVersionString(block, "FileVersion"),
            QueryVersionString(block, "LegalCopyright")};
}

VersionStrings CAboutDialog::GetVersionStrings()
{
    return GetVersionStrings(os::GetExecutablePath());
}

bool CAboutDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    const VersionStrings strings = GetVersionStrings();
    SetDlgItemTextA(m_hWnd, IDC_ABOUT_VERSION, strings.productName + " " + strings.version);
    SetDlgItemTextA(m_hWnd, IDC_ABOUT_COPYRIGHT, strings.legalNotice);
    SetDlgItemTextA(m_hWnd, IDC_ABOUT_LINK, LoadResourceString(IDS_ABOUT_ADDRESS));
    return true;
}

LRESULT CAboutDialog::OnColorStatic(WPARAM dc, LPARAM control)
{
    // The texts stand on the picture: white, or light blue for the address.
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(control));
    if (id != IDC_ABOUT_VERSION && id != IDC_ABOUT_COPYRIGHT && id != IDC_ABOUT_LINK)
        return Default();
    const HDC context = reinterpret_cast<HDC>(dc);
    SetBkMode(context, TRANSPARENT);
    SetTextColor(context, id == IDC_ABOUT_LINK ? RGB(160, 200, 255) : RGB(255, 255, 255));
    return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

LRESULT CAboutDialog::OnSetCursor(WPARAM window, LPARAM)
{
    if (reinterpret_cast<HWND>(window) != ::GetDlgItem(m_hWnd, IDC_ABOUT_LINK))
        return Default();
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649))); // the hand
    return TRUE;
}

void CAboutDialog::OnLinkClicked()
{
    ShellOpenFile(LoadResourceString(IDS_ABOUT_ADDRESS), true);
}
