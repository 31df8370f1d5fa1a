/*
 * Lets the user pick a known virus scanner or type another, and stores its name, options and
 * minimised state in the registry. OnCommand copies the name and options into members as they
 * change, so OnOK writes those without reading the controls again. Picking a listed scanner also
 * replaces the options with its string resource.
 */
#include "dialogs/preferences/PreferencesVirusPage.h"

#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

#include <iterator>

namespace
{

// In the order the sorted list shows them; each has its options in the string table.
constexpr const char* kScanners[] = {"CPAV.EXE",  "MSAV.EXE",     "NAV.EXE",     "NAV32.EXE", "NAVW.EXE",
                                     "SCAN95.EXE", "WFINDVIR.EXE", "WNAPVIR.EXE", "WNCPAV.EXE"};

// The buffer holds length characters plus the terminator, which is why the count passed is one
// larger.
CString ControlText(HWND control)
{
    CString text;
    const int length = GetWindowTextLengthA(control);
    GetWindowTextA(control, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

CString ControlTextOfItem(HWND list, int index)
{
    CString text;
    const int length = static_cast<int>(SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    // CB_GETLBTEXTLEN returns CB_ERR, a negative value, for an index that is not in the list.
    if (length < 0)
        return {};
    SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length)));
    text.ReleaseBuffer();
    return text;
}

} // namespace

CPreferencesVirusPage::CPreferencesVirusPage() : CPreferencesPage(IDD_PREFERENCES_VIRUS) {}

bool CPreferencesVirusPage::OnInitDialog()
{
    CPreferencesPage::OnInitDialog();
    m_name = CConfiguration::GetVirusName();
    m_options = CConfiguration::GetVirusCommandLine();
    m_minimized = CConfiguration::GetVirusMinimized();
    const HWND names = ::GetDlgItem(m_hWnd, IDC_VIRUS_NAME);
    for (const char* scanner : kScanners)
        SendMessageA(names, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(scanner));
    const LRESULT found = SendMessageA(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(m_name.GetString()));
    // CB_FINDSTRINGEXACT ignores case, so the spelling is compared again. A stored "nav.exe" finds
    // NAV.EXE but is then put into the edit field as it was stored.
    if (found != CB_ERR && ControlTextOfItem(names, static_cast<int>(found)) == m_name)
        SendMessageA(names, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else
        SetWindowTextA(names, m_name);
    SetDlgItemTextA(m_hWnd, IDC_VIRUS_OPTIONS, m_options);
    CheckDlgButton(m_hWnd, IDC_VIRUS_MINIMIZED, m_minimized ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool CPreferencesVirusPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const HWND names = ::GetDlgItem(m_hWnd, IDC_VIRUS_NAME);
    if (id == IDC_VIRUS_NAME && code == CBN_SELCHANGE)
    {
        const int index = static_cast<int>(SendMessageA(names, CB_GETCURSEL, 0, 0));
        if (index >= 0 && index < static_cast<int>(std::size(kScanners)))
        {
            // The name is read from the list because the edit field does not show the new choice
            // yet when CBN_SELCHANGE arrives. The options strings must follow the list's order:
            // index 3 is NAV32.EXE and takes IDS_VIRUS_CPAV + 3.
            m_name = ControlTextOfItem(names, index);
            m_options = LoadResourceString(IDS_VIRUS_CPAV + static_cast<UINT>(index));
            SetDlgItemTextA(m_hWnd, IDC_VIRUS_OPTIONS, m_options);
        }
    }
    else if (id == IDC_VIRUS_NAME && code == CBN_EDITCHANGE)
        m_name = ControlText(names);
    else if (id == IDC_VIRUS_OPTIONS && code == EN_CHANGE)
        m_options = ControlText(::GetDlgItem(m_hWnd, IDC_VIRUS_OPTIONS));
    return CPreferencesPage::OnCommand(wParam, lParam);
}

void CPreferencesVirusPage::OnOK()
{
    // OnCommand does not track this check box, so its state is read here.
    if (m_hWnd)
        m_minimized = IsDlgButtonChecked(m_hWnd, IDC_VIRUS_MINIMIZED) == BST_CHECKED;
    g_registry.WriteInt(CConfiguration::kSection, "VirusMinimized", m_minimized);
    g_registry.WriteString(CConfiguration::kSection, "VirusName", m_name);
    g_registry.WriteString(CConfiguration::kSection, "VirusCommandLine", m_options);
    CPreferencesPage::OnOK();
}
