#include "dialogs/confirm/ReplaceDialogs.h"

#include "dialogs/common/DialogHelpers.h"
#include "framework/files/TessaryFile.h"
#include "framework/icons/IconCache.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/SizeText.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/WindowUtilities.h"

CReplaceFileDialog::CReplaceFileDialog(bool singleItem, CTessaryFile* incoming, CTessaryFile* existing,
                                       CWnd* parent)
    : CConfirmationDialog(IDD_CONFIRM_FILE_REPLACE, parent),
      m_singleItem(singleItem),
      m_incoming(incoming),
      m_existing(existing)
{
}

CString CReplaceFileDialog::Describe(const CTessaryFile* file)
{
    return FormatResourceString(IDS_CONFIRM_FILE_DESCRIPTION, FormatSizeText(file->GetSize(), true),
                                FormatDateTime(file->GetTime(), os::kTimeNoSeconds, os::kDateLong));
}

bool CReplaceFileDialog::OnInitDialog()
{
    m_existingText = Describe(m_existing);
    m_incomingText = Describe(m_incoming);
    CConfirmationDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_CONFIRM_EXISTING_TEXT, m_existingText);
    SetDlgItemTextA(m_hWnd, IDC_CONFIRM_INCOMING_TEXT, m_incomingText);
    // Unlike the delete questions, the remaining buttons keep their places.
    if (m_singleItem)
    {
        HideDlgItem(m_hWnd, IDC_YES_TO_ALL);
        HideDlgItem(m_hWnd, IDCANCEL);
    }
    const FileTypeInfo existing = m_existing->GetTypeInfo(32);
    SetDlgItemIcon(m_hWnd, IDC_CONFIRM_ICON, existing.icon);
    SetDlgItemIcon(m_hWnd, IDC_CONFIRM_INCOMING_ICON, m_incoming->GetTypeInfo(32).icon);
    int wording = IDC_CONFIRM_PLAIN;
    if (m_existing->IsSystem())
        wording = IDC_CONFIRM_SYSTEM;
    else if (m_existing->IsReadOnly())
        wording = IDC_CONFIRM_READ_ONLY;
    ShowWording(wording, {IDC_CONFIRM_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM}, existing.displayName);
    return true;
}

CReplaceFolderDialog::CReplaceFolderDialog(CTessaryFile* folder, CWnd* parent)
    : CConfirmationDialog(IDD_CONFIRM_FOLDER_REPLACE, parent), m_folder(folder)
{
}

bool CReplaceFolderDialog::OnInitDialog()
{
    CConfirmationDialog::OnInitDialog();
    FillDlgItemPlaceholder(m_hWnd, IDC_CONFIRM_FOLDER_REPLACE, m_folder->GetName());
    return true;
}
