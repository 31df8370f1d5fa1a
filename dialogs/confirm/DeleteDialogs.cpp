#include "dialogs/confirm/DeleteDialogs.h"

#include "dialogs/common/DialogHelpers.h"
#include "framework/files/FileSystem.h"
#include "framework/files/TessaryFile.h"
#include "framework/icons/IconCache.h"
#include "resources/icon_ids.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

UINT ChooseDeleteIcon(const CTessaryFile* file)
{
    const CRefPtr<CFileSystem> fileSystem = file->GetFileSystem();
    if (fileSystem && fileSystem->UsesRecycleBin())
        return file->IsDirectory() ? IDI_RECYCLE_BIN_FOLDER : IDI_RECYCLE_BIN_FILE;
    return IDI_WARNING_SHEET;
}

CDeleteFileDialog::CDeleteFileDialog(CTessaryFile* file, bool singleItem, CWnd* parent)
    : CConfirmationDialog(IDD_CONFIRM_FILE_DELETE, parent), m_file(file), m_singleItem(singleItem)
{
}

int CDeleteFileDialog::ChooseWording(const CTessaryFile* file)
{
    if (file->IsSystem())
        return IDC_CONFIRM_SYSTEM;
    if (file->IsExecutable())
        return IDC_CONFIRM_PROGRAM;
    if (file->IsReadOnly())
        return IDC_CONFIRM_READ_ONLY;
    return IDC_CONFIRM_PLAIN;
}

bool CDeleteFileDialog::OnInitDialog()
{
    CConfirmationDialog::OnInitDialog();
    const FileTypeInfo info = m_file->GetTypeInfo(32);
    ShowWording(ChooseWording(m_file),
                {IDC_CONFIRM_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM, IDC_CONFIRM_PROGRAM},
                info.displayName);
    if (m_singleItem)
        KeepOnlyYesAndNo();
    SetDlgItemProgramIcon(m_hWnd, IDC_CONFIRM_ICON, ChooseDeleteIcon(m_file));
    return true;
}

CDeleteFolderDialog::CDeleteFolderDialog(CTessaryFile* folder, bool singleItem, CWnd* parent)
    : CConfirmationDialog(IDD_CONFIRM_FOLDER_DELETE, parent), m_folder(folder), m_singleItem(singleItem)
{
}

int CDeleteFolderDialog::ChooseWording(const CTessaryFile* folder)
{
    if (folder->IsSystem())
        return IDC_CONFIRM_SYSTEM;
    if (folder->IsReadOnly())
        return IDC_CONFIRM_READ_ONLY;
    return IDC_CONFIRM_FOLDER_PLAIN;
}

bool CDeleteFolderDialog::OnInitDialog()
{
    CConfirmationDialog::OnInitDialog();
    ShowWording(ChooseWording(m_folder), {IDC_CONFIRM_FOLDER_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM},
                m_folder->GetName());
    if (m_singleItem)
        KeepOnlyYesAndNo();
    SetDlgItemProgramIcon(m_hWnd, IDC_CONFIRM_ICON, ChooseDeleteIcon(m_folder));
    return true;
}

CDeleteMultipleDialog::CDeleteMultipleDialog(int count, CWnd* parent)
    : CConfirmationDialog(IDD_CONFIRM_MULTIPLE_DELETE, parent), m_count(count)
{
}

bool CDeleteMultipleDialog::OnInitDialog()
{
    CConfirmationDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_CONFIRM_COUNT,
                    FormatResourceString(IDS_CONFIRM_DELETE_COUNT, FormatText("%i", m_count)));
    return true;
}
