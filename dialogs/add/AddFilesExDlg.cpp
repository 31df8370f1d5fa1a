#include "dialogs/add/AddFilesExDlg.h"

#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CAddFilesExDlg, CFileDialog)
ON_BN_CLICKED(IDC_ADD_WILDCARD, OnAddWildcard)
ON_BN_CLICKED(IDC_ADD_RECURSE, ApplyFlattenRule)
ON_CBN_SELCHANGE(IDC_ADD_METHOD, OnMethodChange)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{

bool IsButton(HWND window)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpiA(className, "Button") == 0;
}

} // namespace

CAddFilesExDlg::CAddFilesExDlg(const char* fileName, bool allowMultiple, CWnd* parent)
    : CFileDialog(true, nullptr, nullptr, OFN_HIDEREADONLY | (allowMultiple ? OFN_ALLOWMULTISELECT : 0u), nullptr,
                  parent),
      m_fileBuffer(kFileBufferSize)
{
    m_filter = LoadResourceString(IDS_ADD_ALL_FILES) + '|' + "*.*" + "||";
    m_filter.Replace('|', '\0');
    m_title = LoadResourceString(IDS_ADD_TITLE);
    if (fileName)
        std::strncpy(m_fileBuffer.data(), fileName, m_fileBuffer.size() - 1);
    m_ofn.lpstrFilter = m_filter.GetString();
    m_ofn.lpstrTitle = m_title.GetString();
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = kFileBufferSize;
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_ADD_FILES);
}

INT_PTR CAddFilesExDlg::DoModal()
{
    const INT_PTR result = CFileDialog::DoModal();
    if (!m_wildcard)
        return result;
    std::fill(m_fileBuffer.begin(), m_fileBuffer.end(), '\0');
    std::strncpy(m_fileBuffer.data(), m_folder, kFolderLimit);
    return kAddWildcard;
}

std::vector<CString> CAddFilesExDlg::GetSelectedPaths() const
{
    const char* at = m_fileBuffer.data();
    const CString first = at;
    at += first.GetLength() + 1;
    if (!*at)
        return first.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{first};
    // A folder and the names in it.
    std::vector<CString> paths;
    const CString folder = first.Right(1) == "\\" ? first : first + "\\";
    while (*at)
    {
        const CString name = at;
        paths.push_back(folder + name);
        at += name.GetLength() + 1;
    }
    return paths;
}

int CAddFilesExDlg::GetAction() const
{
    return m_action >= kMove && m_action <= kUpdate ? m_action : kAdd;
}

bool CAddFilesExDlg::PasswordsMatch() const
{
    return ::PasswordsMatch(m_password, m_confirmation);
}

CRefPtr<CCompressMethod> CAddFilesExDlg::GetEncryptionMethod() const
{
    return m_methodList.GetEncryptionMethod(m_encrypted, PasswordsMatch());
}

void CAddFilesExDlg::OnInitDone()
{
    const HWND action = ::GetDlgItem(m_hWnd, IDC_ADD_ACTION);
    SendMessageA(action, CB_RESETCONTENT, 0, 0);
    for (const CString& text : {LoadResourceString(IDS_ADD_ACTION_ADD), LoadResourceString(IDS_ADD_ACTION_MOVE),
                                LoadResourceString(IDS_ADD_ACTION_FRESHEN), CString("Update")})
        SendMessageA(action, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    SendMessageA(action, CB_SETCURSEL, 0, 0);
    UpdateData(false);
    ApplyFlattenRule();
}

void CAddFilesExDlg::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_ADD_FLATTEN, m_flatten);
    DDX_Check(exchange, IDC_ADD_RECURSE, m_recurse);
    DDX_Check(exchange, IDC_ADD_FULL_PATH, m_fullPath);
    DDX_Check(exchange, IDC_ADD_SHORT_NAMES, m_shortNames);
    DDX_Check(exchange, IDC_ADD_ENCRYPTED, m_encrypted);
    DDX_Text(exchange, IDC_ADD_PASSWORD, m_password);
    DDX_Text(exchange, IDC_ADD_VERIFY, m_confirmation);
    DDX_CBIndex(exchange, IDC_ADD_ACTION, m_action);
}

bool CAddFilesExDlg::Validate()
{
    if (!UpdateData(true))
        return false;
    if (m_encrypted && !PasswordsMatch())
    {
        AfxMessageBox(LoadResourceString(IDS_PASSWORDS_DIFFER), MB_OK | MB_ICONEXCLAMATION);
        FocusAndSelectAll(m_hWnd, IDC_ADD_PASSWORD);
        return false;
    }
    m_methodList.StoreChoice();
    return true;
}

bool CAddFilesExDlg::OnFileNameOK()
{
    return Validate();
}

void CAddFilesExDlg::OnAddWildcard()
{
    if (!Validate())
        return;
    char folder[kFolderLimit + 1] = {};
    SendMessageA(GetSystemDialog(), CDM_GETFOLDERPATH, kFolderLimit, reinterpret_cast<LPARAM>(folder));
    m_folder = folder;
    m_wildcard = true;
    // The common dialog would check the name in its edit, which need not name a file.
    ::PostMessageA(GetSystemDialog(), WM_COMMAND, IDCANCEL, 0);
}

void CAddFilesExDlg::ApplyFlattenRule()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_ADD_FLATTEN), IsDlgButtonChecked(m_hWnd, IDC_ADD_RECURSE) == BST_CHECKED);
}

void CAddFilesExDlg::OnMethodChange()
{
    m_methodList.OnSelectionChange(::GetDlgItem(m_hWnd, IDC_ADD_METHOD));
}

void CAddFilesExDlg::OnPaint()
{
    if (m_firstPaint)
    {
        m_firstPaint = false;
        AlignWithButtons(m_hWnd, ::GetDlgItem(m_hWnd, IDC_ADD_WILDCARD));
        m_methodList.Fill(::GetDlgItem(m_hWnd, IDC_ADD_METHOD), m_methods);
    }
    Default();
}

void CAddFilesExDlg::AlignWithButtons(HWND childDialog, HWND button)
{
    const HWND system = ::GetParent(childDialog);
    std::vector<RECT> buttons;
    for (HWND child = ::GetWindow(system, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (child != childDialog && ::IsWindowVisible(child) && IsButton(child))
        {
            RECT rect;
            ::GetWindowRect(child, &rect);
            buttons.push_back(rect);
        }
    // The first button whose right edge another one after it shares heads the column of push buttons.
    std::size_t first = 0;
    for (; first < buttons.size(); ++first)
        if (std::any_of(buttons.begin() + static_cast<std::ptrdiff_t>(first) + 1, buttons.end(),
                        [&](const RECT& other) { return other.right == buttons[first].right; }))
            break;
    if (first + 1 >= buttons.size())
        return;
    const RECT head = buttons[first];
    const std::vector<RECT> rest(buttons.begin() + static_cast<std::ptrdiff_t>(first) + 1, buttons.end());
    const RECT* nearest = &rest.front();
    LONG lowestTop = head.top;
    for (const RECT& rect : rest)
    {
        if (std::abs(rect.top - head.bottom) < std::abs(nearest->top - head.bottom))
            nearest = &rect;
        lowestTop = std::max(lowestTop, rect.top);
    }
    const LONG pitch = nearest->top - head.top;
    RECT target{head.left, lowestTop + pitch, head.right, lowestTop + pitch + (head.bottom - head.top)};
    MapWindowPoints(nullptr, childDialog, reinterpret_cast<POINT*>(&target), 2);
    ::MoveWindow(button, target.left, target.top, target.right - target.left, target.bottom - target.top, TRUE);

    // The template area must reach as far right as the button.
    RECT area;
    ::GetWindowRect(childDialog, &area);
    if (head.right > area.right)
        ::SetWindowPos(childDialog, nullptr, 0, 0, head.right - area.left, area.bottom - area.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
