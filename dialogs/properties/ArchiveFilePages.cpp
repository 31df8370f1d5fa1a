/*
 * Shows an archive item's details and attributes on one property page and its comment on another,
 * and passes edits on when OK is pressed. Attribute changes go to the accumulator as a pair of
 * bits and mask, the comment straight to the item. Either target may be null, in which case only
 * the base class's OK runs.
 */
#include "dialogs/properties/ArchiveFilePages.h"

#include "archive/ArchiveAccumulator.h"
#include "framework/files/Attributes.h"
#include "platform/os/Icon.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/windows/operations_ids.h"

namespace
{

// Only the texts that the page's template has.
void ExchangeText(CDataExchange* exchange, HWND page, int id, CString& text)
{
    if (::GetDlgItem(page, id))
        DDX_Text(exchange, id, text);
}

} // namespace

CArchiveFileArchivePage::~CArchiveFileArchivePage()
{
    os::FreeIcon(m_icon);
}

// The page takes ownership of the icon: it frees it when another replaces it or when the page is
// destroyed, so the caller must not free it as well.
void CArchiveFileArchivePage::SetIcon(HICON icon)
{
    os::FreeIcon(m_icon);
    m_icon = icon;
}

bool CArchiveFileArchivePage::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    if (m_icon)
        SendDlgItemMessageA(m_hWnd, IDC_PROP_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
    return true;
}

void CArchiveFileArchivePage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_PROP_ARCHIVE, m_archive);
    DDX_Check(exchange, IDC_PROP_HIDDEN, m_hidden);
    DDX_Check(exchange, IDC_PROP_SYSTEM, m_system);
    DDX_Check(exchange, IDC_PROP_READ_ONLY, m_readOnly);
    DDX_Check(exchange, IDC_PROP_ENCRYPTED, m_encrypted);
    // One table serves templates with different sets of texts, since ExchangeText skips a control
    // that the page does not have.
    const std::pair<int, CString*> texts[] = {
        {IDC_PROP_NAME, &m_name},         {IDC_PROP_MODIFIED, &m_modified},
        {IDC_PROP_CREATED, &m_created},   {IDC_PROP_ACCESSED, &m_accessed},
        {IDC_PROP_LOCATION, &m_location}, {IDC_PROP_METHOD, &m_method},
        {IDC_PROP_SAVED, &m_saved},       {IDC_PROP_SHORT_NAME, &m_shortName},
        {IDC_PROP_TYPE, &m_type},         {IDC_PROP_SIZE, &m_size},
        {IDC_PROP_COMPRESSED, &m_compressedSize}, {IDC_PROP_CONTENTS, &m_contents},
        {IDC_PROP_SAVED_SIZE, &m_savedSize},
    };
    for (const auto& [id, text] : texts)
        ExchangeText(exchange, m_hWnd, id, *text);
}

bool CArchiveFileArchivePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means the command came from a menu or accelerator rather than a button.
    if (HIWORD(wParam) == BN_CLICKED && lParam)
        SetModified();
    return CNPropertyPage::OnCommand(wParam, lParam);
}

void CArchiveFileArchivePage::OnOK()
{
    if (m_hWnd && !UpdateData(true))
        return;
    if (m_accumulator)
    {
        UINT bits = 0;
        // The encrypted attribute is left out of the mask, so its box is displayed but never
        // applied from here.
        UINT mask = kAttrAll & ~kAttrEncrypted;
        const std::pair<int, UINT> boxes[] = {
            {m_archive, kAttrArchive}, {m_hidden, kAttrHidden}, {m_system, kAttrSystem}, {m_readOnly, kAttrReadOnly}};
        // A cleared box leaves its bit in the mask but not in the bits. With archive checked,
        // system mixed and the other two clear, bits is kAttrArchive and the mask lacks
        // kAttrSystem, while hidden and read-only stay in it as attributes to clear.
        for (const auto& [state, bit] : boxes)
        {
            if (state == BST_CHECKED)
                bits |= bit;
            // A mixed attribute stays as each item has it.
            if (state == BST_INDETERMINATE)
                mask &= ~bit;
        }
        m_accumulator->SetAttributes(bits, mask);
    }
    CNPropertyPage::OnOK();
}

CArchiveFileCommentPage::CArchiveFileCommentPage() : CNPropertyPage(IDD_PROPERTIES_COMMENT) {}

void CArchiveFileCommentPage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_PROP_COMMENT, m_comment);
}

bool CArchiveFileCommentPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == EN_CHANGE && lParam)
        SetModified();
    return CNPropertyPage::OnCommand(wParam, lParam);
}

void CArchiveFileCommentPage::OnOK()
{
    // If the exchange fails, the item keeps its comment and the base class's OnOK is not called.
    if (m_hWnd && !UpdateData(true))
        return;
    if (m_item)
        m_item->SetComment(m_comment);
    CNPropertyPage::OnOK();
}
