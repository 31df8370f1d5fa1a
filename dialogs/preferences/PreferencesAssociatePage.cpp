#include "dialogs/preferences/PreferencesAssociatePage.h"

#include "dialogs/common/ArchiveType.h"
#include "dialogs/preferences/PreferencesGeneralPage.h"
#include "dialogs/preferences/PreferencesHost.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/DataExchange.h"
#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/DocTemplate.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/BrowseForFolder.h"

BEGIN_MESSAGE_MAP(CPreferencesAssociatePage, CPreferencesPage)
ON_LBN_SELCHANGE(IDC_ASSOC_TYPES, OnTypeChange)
ON_BN_CLICKED(IDC_ASSOC_SELECT_ALL, OnSelectAll)
ON_BN_CLICKED(IDC_ASSOC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(IDC_ASSOC_SELECT_UNUSED, OnSelectUnused)
ON_BN_CLICKED(IDC_GENERAL_AUTOLOAD_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CPreferencesAssociatePage::CPreferencesAssociatePage() : CPreferencesPage(IDD_PREFERENCES_ASSOCIATE) {}

bool CPreferencesAssociatePage::OnInitDialog()
{
    m_enableIE = CConfiguration::GetEnableIEAutoLoad();
    m_autoLoadDirectory = CConfiguration::GetAutoLoadDirectory();
    CPreferencesPage::OnInitDialog();
    m_types.SubclassDlgItem(IDC_ASSOC_TYPES, this);
    m_types.SetColumnCount(2);
    const CDocManager* manager = m_manager ? m_manager : GetHost() ? GetHost()->GetPreferencesDocManager() : nullptr;
    if (manager)
        for (CDocTemplate* docTemplate : manager->GetTemplates())
            if (auto* archiveType = dynamic_cast<const CArchiveType*>(docTemplate))
            {
                const int item = m_types.AddString(docTemplate->GetDocString(CDocTemplate::fileNewName));
                m_types.SetItemData(item, reinterpret_cast<LPARAM>(archiveType));
            }
    m_types.SetCurSel(0);
    OnTypeChange();
    return true;
}

void CPreferencesAssociatePage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_GENERAL_IE, m_enableIE);
    DDX_Text(exchange, IDC_GENERAL_AUTOLOAD_FOLDER, m_autoLoadDirectory);
}

bool CPreferencesAssociatePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (reinterpret_cast<const NMHDR*>(lParam)->code == kCheckListNotifyChanged)
        SetModified();
    return CPreferencesPage::OnNotify(wParam, lParam, result);
}

void CPreferencesAssociatePage::OnTypeChange()
{
    const int selected = m_types.GetCurSel();
    const auto* type = selected < 0 ? nullptr : reinterpret_cast<const CArchiveType*>(m_types.GetItemData(selected));
    SetDlgItemTextA(m_hWnd, IDC_ASSOC_EXTENSIONS, type ? type->GetExtensionList() : CString());
}

void CPreferencesAssociatePage::OnSelectAll()
{
    m_types.CheckAll();
}

void CPreferencesAssociatePage::OnRemoveAll()
{
    m_types.UncheckAll();
}

void CPreferencesAssociatePage::OnSelectUnused()
{
    for (int item = 0; item < m_types.GetCount(); ++item)
    {
        const auto* type = reinterpret_cast<const CArchiveType*>(m_types.GetItemData(item));
        const int state = type && !type->IsClaimedByOtherType() ? 1 : 0;
        m_types.SetCheck(item, state, 0);
        m_types.SetCheck(item, state, 1);
    }
}

void CPreferencesAssociatePage::OnBrowse()
{
    CString folder;
    if (BrowseForFolder(IDS_CHOOSE_ARCHIVE_FOLDER, folder))
        SetDlgItemTextA(m_hWnd, IDC_GENERAL_AUTOLOAD_FOLDER, folder);
}

void CPreferencesAssociatePage::OnOK()
{
    if (m_hWnd && !UpdateData(true))
        return;
    g_registry.WriteInt(CConfiguration::kSection, "EnableIEAutoLoad", m_enableIE);
    g_registry.WriteString(CConfiguration::kSection, "AutoLoadDirectory", m_autoLoadDirectory);
    if (CPreferencesHost* host = GetHost())
        host->RegisterFileTypes(true, m_enableIE);
    if (m_enableIE)
        CPreferencesGeneralPage::RegisterIEMimeTypes();
    CPreferencesPage::OnOK();
}
