#include "dialogs/preferences/PreferencesPropertySheet.h"

#include "resources/strings/operations.h"
#include "resources/windows/sheets_ids.h"
#include "ui/dialogs/DialogSaver.h"

#include <commctrl.h>

namespace
{

constexpr const char* kStateValue = "Preferences";

constexpr const char* kStateSection = "DialogSettings";

} // namespace


CPreferencesPropertySheet::CPreferencesPropertySheet(CPreferencesHost* host, CWnd* parent, UINT startPage)
    : CNPropertySheet(IDS_PREFERENCES, parent, startPage)
{
    CPreferencesPage* const pages[] = {&m_general, &m_directories, &m_newDocument, &m_virus};
    for (CPreferencesPage* page : pages)
    {
        page->SetHost(host);
        AddPage(page);
    }
}

BEGIN_MESSAGE_MAP(CPreferencesPropertySheet, CNPropertySheet)
ON_MESSAGE(kRestoreState, OnRestoreState)
END_MESSAGE_MAP()

bool CPreferencesPropertySheet::OnInitDialog()
{
    const bool result = CNPropertySheet::OnInitDialog();
    // Once the sheet has shown its first page, so that the stored tab is the one that stays.
    PostMessage(kRestoreState);
    return result;
}

LRESULT CPreferencesPropertySheet::OnRestoreState(WPARAM, LPARAM)
{
    CDialogSaver saver(m_hWnd, IDD_PROPERTY_SHEET, false);
    saver.ReadFromRegistry(kStateSection, kStateValue);
    return 0;
}

void CPreferencesPropertySheet::OnOK()
{
    SaveState();
    CNPropertySheet::OnOK();
}

void CPreferencesPropertySheet::OnCancel()
{
    // A cancelled sheet writes no settings, but keeps its place and tab.
    SaveState();
    CNPropertySheet::OnCancel();
}

void CPreferencesPropertySheet::SaveState()
{
    // The page shown may have been chosen otherwise than by its tab.
    GetTabControl()->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(GetActiveIndex()));
    CDialogSaver saver(m_hWnd, IDD_PROPERTY_SHEET, true);
    saver.SaveTabSelection(IDC_SHEET_TAB);
    saver.WriteToRegistry(kStateSection, kStateValue);
}

bool CPreferencesPropertySheet::QueryContextHelp(DWORD* helpId)
{
    return (*helpId & 0xFFFF) != IDC_SHEET_TAB;
}

void EditPreferences(CPreferencesHost* host)
{
    CPreferencesPropertySheet sheet(host);
    sheet.DoModal();
}
