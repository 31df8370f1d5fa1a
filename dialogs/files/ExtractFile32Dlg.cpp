/*
 * Adapts the system file dialog to extracting or comparing one file. The constructor selects the
 * template and the starting folder, OnInitDone removes the file type choice, and OnAllFiles
 * records the extra button before ending the dialog as OK would. The caller reads the outcome from
 * GetAllFiles and the inherited dialog.
 */
#include "dialogs/files/ExtractFile32Dlg.h"

#include "dialogs/add/AddFilesExDlg.h"
#include "framework/settings/Configuration.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

BEGIN_MESSAGE_MAP(CExtractFile32Dlg, CFileDialog)
ON_BN_CLICKED(IDC_EXTRACT_ALL_FILES, OnAllFiles)
ON_WM_PAINT()
END_MESSAGE_MAP()

CExtractFile32Dlg::CExtractFile32Dlg(const char* fileName, const CString& text, bool openMode, CWnd* parent)
    : CFileDialog(openMode, nullptr, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, parent), m_text(text)
{
    m_title = LoadResourceString(IDS_EXTRACT_TITLE);
    // The structure keeps only the pointer, so the title is a member that lives as long as the
    // dialog.
    m_ofn.lpstrTitle = m_title.GetString();
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(openMode ? IDD_COMPARE_FILE : IDD_EXTRACT_FILE);
    if (CConfiguration* configuration = GetConfiguration())
        configuration->GetExtractDirectoryController()->ChangeToDirectory();
}

CExtractFile32Dlg::~CExtractFile32Dlg()
{
    // Runs after Cancel too, since it depends on the object's end and not on the result.
    if (CConfiguration* configuration = GetConfiguration())
        configuration->GetExtractDirectoryController()->RememberCurrentDirectory();
}

void CExtractFile32Dlg::OnInitDone()
{
    // One file has no type to choose.
    const HWND system = GetSystemDialog();
    for (const int id : {IDC_FILE_TYPE_LABEL, IDC_FILE_TYPE_COMBO})
    {
        // Hiding alone would leave the controls enabled.
        SendMessageA(system, CDM_HIDECONTROL, static_cast<WPARAM>(id), 0);
        ::EnableWindow(::GetDlgItem(system, id), FALSE);
    }
    m_allFiles = false;
}

void CExtractFile32Dlg::OnPaint()
{
    if (m_firstPaint)
    {
        // Cleared first, so that a paint caused by the alignment does not align again.
        m_firstPaint = false;
        CAddFilesExDlg::AlignWithButtons(m_hWnd, ::GetDlgItem(m_hWnd, IDC_EXTRACT_ALL_FILES));
    }
    Default();
}

void CExtractFile32Dlg::OnAllFiles()
{
    m_allFiles = true;
    // As if OK were pressed, with the common dialog's own checks such as the question before overwriting.
    ::PostMessageA(GetSystemDialog(), WM_COMMAND, IDOK, 0);
}
