/*
 * Extends the system save dialog with options for self-extraction and spanning. The callers set
 * what is allowed before the dialog runs, OnInitDone turns that into enabled or disabled controls,
 * and OnFileNameOK moves the controls' values into the members. The getters therefore answer with
 * the user's choices only after OK was accepted.
 */
#include "dialogs/files/SaveDialog.h"

#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

#include <cerrno>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CSaveDialog, CFileDialog)
ON_CONTROL(CBN_SELCHANGE, IDC_SAVE_SPANNING, ApplyMaximumSizeRule)
ON_BN_CLICKED(IDC_SAVE_SETUP_EXTRACTOR, OnSetupExtractor)
END_MESSAGE_MAP()

namespace
{

// The number a text starts with, when it is one: blanks, a sign and digits, and nothing else after them.
bool ParseSize(const CString& text, long long& value)
{
    const char* start = text.GetString();
    char* end = nullptr;
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // reject a good number.
    errno = 0;
    value = std::strtoll(start, &end, 10);
    if (end == start)
        return false;
    while (*end == ' ')
        ++end;
    // "12  " is accepted as 12, while "12 KB" and a number beyond long long are refused.
    return *end == '\0' && errno == 0;
}

} // namespace

CSaveDialog::CSaveDialog(const char* fileName, CDocumentOptionMap* options, CWnd* parent)
    : CFileDialog(false, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, parent),
      m_options(options)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(IDD_SAVE_OPTIONS);
}

// Zero, a negative number and unreadable text give kNoLimit, and a larger number is capped to it:
// "1000" gives 1000, "3000000000" gives 2147483647.
int CSaveDialog::GetMaximumSize() const
{
    long long value = 0;
    if (!ParseSize(m_maximumSize, value) || value <= 0)
        return kNoLimit;
    return value > kNoLimit ? kNoLimit : static_cast<int>(value);
}

void CSaveDialog::OnInitDone()
{
    const HWND spanning = ::GetDlgItem(m_hWnd, IDC_SAVE_SPANNING);
    SendMessageA(spanning, CB_RESETCONTENT, 0, 0);
    // The order must match the Spanning values, because the position in the list is stored as the
    // mode.
    for (const UINT id : {IDS_SPAN_NONE, IDS_SPAN_MAXIMUM_SIZE, IDS_SPAN_NO_FORMAT, IDS_SPAN_WIPE})
        SendMessageA(spanning, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResourceString(id).GetString()));
    // Comes after filling the list, as an entry can only be selected once it exists.
    UpdateData(false);
    if (!m_maySelfExtract)
    {
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SETUP_EXTRACTOR), FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SELF_EXTRACTING), FALSE);
    }
    if (!m_setupExtractor)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_SETUP_EXTRACTOR), FALSE);
    if (!m_maySpan)
        ::EnableWindow(spanning, FALSE);
    ApplyMaximumSizeRule();
}

void CSaveDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_SAVE_SELF_EXTRACTING, m_selfExtracting);
    DDX_CBIndex(exchange, IDC_SAVE_SPANNING, m_spanning);
    DDX_Text(exchange, IDC_SAVE_MAXIMUM_SIZE, m_maximumSize);
}

void CSaveDialog::ApplyMaximumSizeRule()
{
    // Asks the control and not m_spanning, which still holds the value of the last data exchange.
    const int choice = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SAVE_SPANNING, CB_GETCURSEL, 0, 0));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SAVE_MAXIMUM_SIZE), m_maySpan && choice == kMaximumSize);
}

void CSaveDialog::OnSetupExtractor()
{
    if (!m_setupExtractor)
        return;
    const int choice = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SAVE_SPANNING, CB_GETCURSEL, 0, 0));
    // With nothing selected the choice is CB_ERR (-1), which counts as not spanned. The box is
    // checked only when the setup ended with OK.
    if (m_setupExtractor(this, choice > kNoSpanning))
        CheckDlgButton(m_hWnd, IDC_SAVE_SELF_EXTRACTING, BST_CHECKED);
}

bool CSaveDialog::OnFileNameOK()
{
    if (!UpdateData(true))
        return false;
    // A negative part size would be taken for no limit, or split the archive into nothing.
    long long value = 0;
    // Only a readable negative size is stopped, and only where the size applies; text that is no
    // number passes and means no limit.
    if (m_maySpan && m_spanning == kMaximumSize && ParseSize(m_maximumSize, value) && value < 0)
    {
        AfxMessageBox(LoadResourceString(IDS_SAVE_NEGATIVE_SIZE), MB_OK | MB_ICONEXCLAMATION);
        FocusAndSelectAll(m_hWnd, IDC_SAVE_MAXIMUM_SIZE);
        return false;
    }
    return true;
}
