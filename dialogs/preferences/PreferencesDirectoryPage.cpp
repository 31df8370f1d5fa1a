#include "dialogs/preferences/PreferencesDirectoryPage.h"

#include "framework/settings/Configuration.h"
#include "framework/temp/TempFileSystem.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/BrowseForFolder.h"
#include "ui/windows/WindowUtilities.h"

namespace
{

constexpr int kTemp = 3;

} // namespace

const CPreferencesDirectoryPage::Group CPreferencesDirectoryPage::kGroups[4] = {
    {IDC_DIR_OPEN_DEFAULT, IDC_DIR_OPEN_FIXED, IDC_DIR_OPEN_FOLDER, IDC_DIR_OPEN_BROWSE, IDS_CHOOSE_OPEN_FOLDER},
    {IDC_DIR_ADD_DEFAULT, IDC_DIR_ADD_FIXED, IDC_DIR_ADD_FOLDER, IDC_DIR_ADD_BROWSE, IDS_CHOOSE_ADD_FOLDER},
    {IDC_DIR_EXTRACT_DEFAULT, IDC_DIR_EXTRACT_FIXED, IDC_DIR_EXTRACT_FOLDER, IDC_DIR_EXTRACT_BROWSE,
     IDS_CHOOSE_EXTRACT_FOLDER},
    {IDC_DIR_TEMP_DEFAULT, IDC_DIR_TEMP_FIXED, IDC_DIR_TEMP_FOLDER, IDC_DIR_TEMP_BROWSE, IDS_CHOOSE_TEMP_FOLDER},
};

CPreferencesDirectoryPage::CPreferencesDirectoryPage() : CPreferencesPage(IDD_PREFERENCES_DIRECTORIES) {}

CDirectoryController* CPreferencesDirectoryPage::Controller(int group)
{
    CConfiguration* configuration = GetConfiguration();
    if (!configuration)
        return nullptr;
    switch (group)
    {
    case 0:
        return configuration->GetOpenDirectoryController();
    case 1:
        return configuration->GetAddDirectoryController();
    default:
        return configuration->GetExtractDirectoryController();
    }
}

bool CPreferencesDirectoryPage::OnInitDialog()
{
    for (int group = 0; group < kTemp; ++group)
        if (const CDirectoryController* controller = Controller(group))
        {
            m_modes[group] = std::min(static_cast<int>(controller->GetMode()), 2);
            m_folders[group] = controller->GetDirectory();
        }
    const TempDirectorySetting temp = CConfiguration::GetTempDirectory();
    m_folders[kTemp] = m_firstTempFolder = temp.directory;
    m_modes[kTemp] = m_firstTempOption = temp.option != 0 ? 1 : 0;
    CPreferencesPage::OnInitDialog();
    FocusAndSelectAll(m_hWnd, IDC_DIR_OPEN_FOLDER);
    return false;
}

void CPreferencesDirectoryPage::DoDataExchange(CDataExchange* exchange)
{
    for (int group = 0; group < 4; ++group)
    {
        DDX_Radio(exchange, kGroups[group].firstRadio, m_modes[group]);
        DDX_Text(exchange, kGroups[group].edit, m_folders[group]);
    }
}

bool CPreferencesDirectoryPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const Group& group : kGroups)
    {
        // Typing a folder chooses it.
        if (id == group.edit && code == EN_CHANGE && ::GetFocus() == reinterpret_cast<HWND>(lParam))
            CheckRadioButton(m_hWnd, group.firstRadio, group.fixedRadio, group.fixedRadio);
        if (id == group.browse && code == BN_CLICKED)
        {
            CString folder;
            if (BrowseForFolder(group.titleId, folder))
            {
                SetDlgItemTextA(m_hWnd, group.edit, folder);
                CheckRadioButton(m_hWnd, group.firstRadio, group.fixedRadio, group.fixedRadio);
            }
        }
    }
    return CPreferencesPage::OnCommand(wParam, lParam);
}

void CPreferencesDirectoryPage::OnOK()
{
    if (m_hWnd && !UpdateData(true))
        return;
    for (int group = 0; group < kTemp; ++group)
        if (CDirectoryController* controller = Controller(group))
        {
            controller->SetMode(static_cast<DirectoryMode>(m_modes[group]));
            controller->SetDirectory(m_folders[group]);
        }
    if (m_folders[kTemp] != m_firstTempFolder || m_modes[kTemp] != m_firstTempOption)
    {
        CConfiguration::SetTempDirectory(m_folders[kTemp], m_modes[kTemp]);
        // The store takes the files that documents hold in it along; when it cannot move, it stays.
        SetTempFileDirectory(m_modes[kTemp] == 1 ? m_folders[kTemp] : CString());
        m_firstTempFolder = m_folders[kTemp];
        m_firstTempOption = m_modes[kTemp];
    }
    CPreferencesPage::OnOK();
}
