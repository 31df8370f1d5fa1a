#include "ui/customize/ToolbarGeneralPage.h"

#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/MiniDockFrameWnd.h"
#include "resources/strings/commands.h"
#include "resources/windows/customize_ids.h"
#include "ui/customize/CustomizeFrame.h"
#include "ui/customize/CustomizePropertySheet.h"
#include "ui/customize/NewToolbarDialog.h"
#include "ui/toolbar/TessaryToolBar.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <string>

namespace
{
constexpr DWORD kNewBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP;
constexpr POINT kNewBarPlace{100, 100};
} // namespace

BEGIN_MESSAGE_MAP(CToolbarGeneralPage, CNPropertyPage)
ON_LBN_SELCHANGE(IDC_GENERAL_TOOLBARS, OnSelectionChange)
ON_NOTIFY(kCheckListNotifyChanged, IDC_GENERAL_TOOLBARS, OnCheckChanged)
ON_EN_CHANGE(IDC_GENERAL_NAME, OnNameChange)
ON_BN_CLICKED(IDC_GENERAL_NEW, OnNew)
ON_BN_CLICKED(IDC_GENERAL_DELETE, OnDelete)
ON_BN_CLICKED(IDC_GENERAL_RESET, OnReset)
ON_BN_CLICKED(IDC_GENERAL_RESET_ALL, OnResetAll)
ON_BN_CLICKED(IDC_GENERAL_TOOLTIPS, OnToolTips)
ON_BN_CLICKED(IDC_GENERAL_SHORTCUTS, OnShortcuts)
ON_BN_CLICKED(IDC_GENERAL_LARGE, OnLargeButtons)
END_MESSAGE_MAP()

CToolbarGeneralPage::CToolbarGeneralPage(CCommandManager* commands, CCustomizeFrame* frame)
    : CNPropertyPage(IDD_CUSTOMIZE_GENERAL), m_commands(commands), m_frame(frame)
{
}

CCustomizePropertySheet* CToolbarGeneralPage::Sheet() const
{
    return dynamic_cast<CCustomizePropertySheet*>(GetSheet());
}

void CToolbarGeneralPage::ClearSelectionOf(CTessaryToolBar* bar)
{
    if (CCustomizePropertySheet* sheet = Sheet())
        sheet->ClearSelectionOfBar(bar, false);
}

bool CToolbarGeneralPage::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(IDC_GENERAL_TOOLBARS, this);
    CheckDlgButton(m_hWnd, IDC_GENERAL_LARGE, CConfiguration::GetLargeToolbar() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_GENERAL_SHORTCUTS,
                   CConfiguration::GetShowShortcuts() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, IDC_GENERAL_TOOLTIPS, CConfiguration::GetShowTooltips() ? BST_CHECKED : BST_UNCHECKED);
    for (CTessaryToolBar* bar : m_frame->GetToolBars())
        AddBar(bar);
    OnSelectionChange();
    return true;
}

int CToolbarGeneralPage::AddBar(CTessaryToolBar* bar)
{
    const int item = m_list.AddString(bar->GetWindowText());
    m_list.SetItemData(item, reinterpret_cast<LPARAM>(bar));
    m_list.SetCheck(item, (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
    return item;
}

CTessaryToolBar* CToolbarGeneralPage::BarOf(int item) const
{
    if (item < 0 || item >= m_list.GetCount())
        return nullptr;
    return reinterpret_cast<CTessaryToolBar*>(m_list.GetItemData(item));
}

void CToolbarGeneralPage::OnCheckChanged(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<const NMCHECKLISTBOX*>(header);
    *result = 0;
    CTessaryToolBar* bar = BarOf(change->item);
    if (!bar)
        return;
    const bool show = change->state != 0;
    if (!show)
        ClearSelectionOf(bar);
    m_frame->ShowToolBar(bar, show);
}

void CToolbarGeneralPage::OnSelectionChange()
{
    if (m_nameEdited && m_selectedBar && m_selectedItem >= 0 && m_selectedItem < m_list.GetCount())
    {
        char text[256] = {};
        ::GetDlgItemTextA(m_hWnd, IDC_GENERAL_NAME, text, sizeof text);
        m_selectedBar->SetWindowText(text);
        // A list box changes an item's text only by replacing it; its check and its bar go with it.
        const int check = m_list.GetCheck(m_selectedItem);
        m_list.DeleteString(m_selectedItem);
        const int item = m_list.InsertString(m_selectedItem, text);
        m_list.SetItemData(item, reinterpret_cast<LPARAM>(m_selectedBar));
        m_list.SetCheck(item, check);
    }
    m_nameEdited = false;
    m_selectedItem = m_list.GetCurSel();
    m_selectedBar = BarOf(m_selectedItem);
    m_settingName = true;
    SetDlgItemTextA(m_hWnd, IDC_GENERAL_NAME, m_selectedBar ? m_selectedBar->GetWindowText().GetString() : "");
    m_settingName = false;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GENERAL_RESET), m_selectedBar && m_selectedBar->HasResource());
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_GENERAL_DELETE), m_selectedBar && !m_selectedBar->HasResource());
}

void CToolbarGeneralPage::OnNameChange()
{
    if (!m_settingName)
        m_nameEdited = true;
}

void CToolbarGeneralPage::OnDelete()
{
    CTessaryToolBar* bar = m_selectedBar;
    if (!bar || bar->HasResource())
        return;
    const CString question = FormatResourceString(IDS_DELETE_TOOLBAR_QUESTION, bar->GetWindowText());
    if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    ClearSelectionOf(bar);
    const int item = m_selectedItem;
    m_selectedBar = nullptr;
    m_selectedItem = -1;
    m_nameEdited = false;
    m_frame->DeleteToolBar(bar);
    m_frame->RecalcBarLayout();
    if (item >= 0)
        m_list.DeleteString(item);
    m_settingName = true;
    SetDlgItemTextA(m_hWnd, IDC_GENERAL_NAME, "");
    m_settingName = false;
    OnSelectionChange();
}

bool CToolbarGeneralPage::ResetBar(CTessaryToolBar* bar)
{
    ClearSelectionOf(bar);
    bar->ResetToResource();
    if (!m_frame->IsToolBarFloating(bar))
        return true;
    // The floating frame takes the bar's new size at once.
    if (bar->m_pDockBar)
        if (auto* floating = dynamic_cast<CMiniDockFrameWnd*>(
                CWnd::FromHandlePermanent(::GetParent(bar->m_pDockBar->m_hWnd))))
            floating->RecalcLayout();
    return false;
}

void CToolbarGeneralPage::OnReset()
{
    if (m_selectedBar && m_selectedBar->HasResource() && ResetBar(m_selectedBar))
        m_frame->RecalcBarLayout();
}

void CToolbarGeneralPage::OnResetAll()
{
    if (CCustomizePropertySheet* sheet = Sheet())
        sheet->ClearSelectionOfBar(nullptr, true);
    bool docked = false;
    for (int item = 0; item < m_list.GetCount(); ++item)
        if (CTessaryToolBar* bar = BarOf(item); bar && bar->HasResource())
            docked = ResetBar(bar) || docked;
    if (docked)
        m_frame->RecalcBarLayout();
}

UINT CToolbarGeneralPage::FindFreeBarId() const
{
    for (UINT id = kFirstCustomBarId; id <= kLastCustomBarId; ++id)
    {
        bool taken = false;
        for (int item = 0; item < m_list.GetCount() && !taken; ++item)
            taken = BarOf(item) && static_cast<UINT>(BarOf(item)->GetDlgCtrlID()) == id;
        if (!taken)
            return id;
    }
    return 0;
}

CString CToolbarGeneralPage::FindFreeBarName() const
{
    for (int number = 1;; ++number)
    {
        const CString name = FormatResourceString(IDS_CUSTOM_TOOLBAR_NAME, std::to_string(number).c_str());
        bool taken = false;
        for (int item = 0; item < m_list.GetCount() && !taken; ++item)
            taken = BarOf(item) && BarOf(item)->GetWindowText().CompareNoCase(name) == 0;
        if (!taken)
            return name;
    }
}

CTessaryToolBar* CToolbarGeneralPage::CreateCustomBar(UINT id, const CString& name)
{
    auto* bar = new CTessaryToolBar;
    if (!bar->CreateWithTitle(m_frame->GetFrameWindow(), name, CMenuTrackInterface::kToolbar, kNewBarStyle, id))
    {
        delete bar;
        return nullptr;
    }
    if (CCustomizePropertySheet* sheet = Sheet())
        bar->SetCustomizeInterface(sheet);
    bar->SetBarStyle(bar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_ANY);
    m_frame->AddToolBar(bar, kNewBarPlace);
    return bar;
}

void CToolbarGeneralPage::OnNew()
{
    UpdateData(true);
    CCustomizePropertySheet* sheet = Sheet();
    if (sheet)
        sheet->SuspendHook(true);
    if (const UINT id = FindFreeBarId(); !id)
    {
        AfxMessageBox(LoadResourceString(IDS_NO_MORE_TOOLBARS), MB_OK | MB_ICONEXCLAMATION);
    }
    else
    {
        CNewToolbarDialog dialog(0, m_frame, this);
        dialog.m_name = FindFreeBarName();
        if (dialog.DoModal() == IDOK)
            if (CTessaryToolBar* bar = CreateCustomBar(id, dialog.m_name))
            {
                const int item = AddBar(bar);
                m_list.SetCurSel(item);
                OnSelectionChange();
            }
    }
    if (sheet)
        sheet->SuspendHook(false);
}

void CToolbarGeneralPage::OnToolTips()
{
    const bool on = IsDlgButtonChecked(m_hWnd, IDC_GENERAL_TOOLTIPS) == BST_CHECKED;
    CConfiguration::SetShowTooltips(on);
    SetShowToolTips(on);
}

void CToolbarGeneralPage::OnShortcuts()
{
    const bool on = IsDlgButtonChecked(m_hWnd, IDC_GENERAL_SHORTCUTS) == BST_CHECKED;
    CConfiguration::SetShowShortcuts(on);
    SetShowShortcutKeys(on);
}

void CToolbarGeneralPage::OnLargeButtons()
{
    const bool on = IsDlgButtonChecked(m_hWnd, IDC_GENERAL_LARGE) == BST_CHECKED;
    CConfiguration::SetLargeToolbar(on);
    m_frame->SetToolbarButtonSize(on ? 32 : 16);
}
