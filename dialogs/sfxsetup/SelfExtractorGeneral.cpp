#include "dialogs/sfxsetup/SelfExtractorGeneral.h"

#include "archive/ArchiverFile.h"
#include "dialogs/sfxsetup/SetupSelfExtractorDialog.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/sfxsetup.h"
#include "resources/windows/sfxsetup_ids.h"

namespace
{

enum DirectoryOption
{
    kTypedDirectory = -1,
    kTempDirectory = 0,
    kOwnDirectory = 1,
    kNewTempDirectory = 2
};

constexpr int kDos = 0;
constexpr int kCompact16 = 1;
constexpr int kInstaller32 = 3;

bool IsInstallerType(int type)
{
    return type != kDos && type != kCompact16;
}

void AddItems(HWND combo, std::initializer_list<UINT> ids)
{
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const UINT id : ids)
        SendMessageA(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(static_cast<const char*>(LoadResourceString(id))));
}

CString GetItemText(HWND window, int id)
{
    char text[MAX_PATH * 2] = "";
    GetDlgItemTextA(window, id, text, sizeof text);
    return text;
}

// The chosen item, or the typed path: a text that differs from the selected item's was typed over it.
int GetDirectoryOption(HWND page)
{
    const HWND combo = GetDlgItem(page, IDC_SFX_DIRECTORY);
    const auto selected = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    if (selected == CB_ERR)
        return kTypedDirectory;
    char item[MAX_PATH * 2] = "";
    if (SendMessageA(combo, CB_GETLBTEXTLEN, selected, 0) < static_cast<LRESULT>(sizeof item))
        SendMessageA(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(item));
    return GetItemText(page, IDC_SFX_DIRECTORY) == item ? selected : kTypedDirectory;
}

} // namespace

BEGIN_MESSAGE_MAP(CSelfExtractorGeneral, CNPropertyPage)
ON_CBN_SELCHANGE(IDC_SFX_EXTRACTOR_TYPE, OnTypeChanged)
ON_CBN_SELCHANGE(IDC_SFX_DIRECTORY, OnDirectoryChanged)
ON_CONTROL(CBN_EDITCHANGE, IDC_SFX_DIRECTORY, OnDirectoryChanged)
ON_BN_CLICKED(IDC_SFX_ALLOW_DIRECTORY_CHANGE, OnDirectoryChanged)
ON_BN_CLICKED(IDC_SFX_USE_CTL3D, OnChanged)
ON_BN_CLICKED(IDC_SFX_AUTO_OVERWRITE, OnChanged)
ON_BN_CLICKED(IDC_SFX_AUTO_EXTRACT, OnChanged)
ON_BN_CLICKED(IDC_SFX_AUTO_DELETE_TEMP, OnChanged)
ON_EN_CHANGE(IDC_SFX_COMMAND, OnChanged)
ON_EN_CHANGE(IDC_SFX_WAIT_MODULE, OnChanged)
END_MESSAGE_MAP()

CSelfExtractorGeneral::CSelfExtractorGeneral() : CNPropertyPage(IDD_SFX_GENERAL) {}

bool CSelfExtractorGeneral::OnInitDialog()
{
    AddItems(::GetDlgItem(m_hWnd, IDC_SFX_EXTRACTOR_TYPE),
             {IDS_SFX_TYPE_DOS, IDS_SFX_TYPE_COMPACT16, IDS_SFX_TYPE_INSTALLER16, IDS_SFX_TYPE_INSTALLER32});
    AddItems(::GetDlgItem(m_hWnd, IDC_SFX_DIRECTORY),
             {IDS_SFX_DIRECTORY_TEMP, IDS_SFX_DIRECTORY_OWN, IDS_SFX_DIRECTORY_NEW_TEMP});
    m_autoDeleteTemp = m_root->GetBoolOption("SEAutoDeleteTemp");
    m_autoExtract = m_root->GetBoolOption("SEAutoExtract");
    m_autoOverwrite = m_root->GetBoolOption("SEAutoOverwrite");
    m_useCtl3D = m_root->GetBoolOption("SEUseCtl3D");
    m_allowDirectoryChange = m_root->GetBoolOption("SEAllowDirectoryChange");
    m_simpleNextDisk = m_root->GetBoolOption("SESimpleNextDiskPrompt");
    m_type = m_root->GetIntOption("SEExtractorType");
    if (m_type < kDos || m_type > kInstaller32)
        m_type = kInstaller32;
    m_command = m_root->GetStringOption("SECommand");
    m_waitModule = m_root->GetStringOption("SEWaitModule");
    CNPropertyPage::OnInitDialog();

    const int directory = m_root->GetIntOption("SEDirectoryOption");
    if (directory == kTypedDirectory)
        SetDlgItemTextA(m_hWnd, IDC_SFX_DIRECTORY, m_root->GetStringOption("SEDirectoryString"));
    else
        SendDlgItemMessageA(m_hWnd, IDC_SFX_DIRECTORY, CB_SETCURSEL, static_cast<WPARAM>(directory), 0);

    ShowDialogsPage(IsInstallerType(m_type));
    UpdateControls(m_installer);
    return true;
}

void CSelfExtractorGeneral::DoDataExchange(CDataExchange* exchange)
{
    DDX_CBIndex(exchange, IDC_SFX_EXTRACTOR_TYPE, m_type);
    DDX_Check(exchange, IDC_SFX_USE_CTL3D, m_useCtl3D);
    DDX_Check(exchange, IDC_SFX_AUTO_OVERWRITE, m_autoOverwrite);
    DDX_Check(exchange, IDC_SFX_AUTO_EXTRACT, m_autoExtract);
    DDX_Check(exchange, IDC_SFX_AUTO_DELETE_TEMP, m_autoDeleteTemp);
    DDX_Check(exchange, IDC_SFX_ALLOW_DIRECTORY_CHANGE, m_allowDirectoryChange);
    DDX_Check(exchange, IDC_SFX_SIMPLE_NEXT_DISK, m_simpleNextDisk);
    DDX_Text(exchange, IDC_SFX_COMMAND, m_command);
    DDX_Text(exchange, IDC_SFX_WAIT_MODULE, m_waitModule);
}

int CSelfExtractorGeneral::GetExtractorType() const
{
    if (!m_hWnd)
        return m_type;
    const auto selected =
        static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_SFX_EXTRACTOR_TYPE, CB_GETCURSEL, 0, 0));
    return selected == CB_ERR ? m_type : selected;
}

void CSelfExtractorGeneral::ShowDialogsPage(bool installer)
{
    m_installer = installer;
    CNPropertySheet* sheet = GetSheet();
    if (!sheet || !m_dialogsPage)
        return;
    const bool shown = sheet->GetPageIndex(m_dialogsPage) >= 0;
    if (installer && !shown)
        sheet->AddPage(m_dialogsPage);
    else if (!installer && shown)
        sheet->RemovePage(m_dialogsPage);
}

void CSelfExtractorGeneral::UpdateControls(bool installer)
{
    UpdateData(true);
    const auto enable = [&](int id, bool enabled) { ::EnableWindow(::GetDlgItem(m_hWnd, id), enabled); };
    for (const int id : {IDC_SFX_USE_CTL3D, IDC_SFX_AUTO_OVERWRITE, IDC_SFX_ALLOW_DIRECTORY_CHANGE,
                         IDC_SFX_COMMAND, IDC_SFX_WAIT_MODULE, IDC_SFX_DIRECTORY, IDC_SFX_SIMPLE_NEXT_DISK})
        enable(id, installer);
    enable(IDC_SFX_AUTO_EXTRACT, installer && !m_allowDirectoryChange);
    const int directory = GetDirectoryOption(m_hWnd);
    enable(IDC_SFX_AUTO_DELETE_TEMP,
           installer && (directory == kNewTempDirectory || directory == kTypedDirectory));
}

void CSelfExtractorGeneral::OnTypeChanged()
{
    const bool installer = IsInstallerType(GetExtractorType());
    if (installer != m_installer)
        ShowDialogsPage(installer);
    UpdateControls(m_installer);
    SetModified();
}

void CSelfExtractorGeneral::OnDirectoryChanged()
{
    UpdateControls(m_installer);
    SetModified();
}

bool CSelfExtractorGeneral::RefusesSpanning() const
{
    const auto* sheet = dynamic_cast<const CSetupSelfExtractorDialog*>(GetSheet());
    return sheet && sheet->IsSpanning() && !IsInstallerType(GetExtractorType());
}

bool CSelfExtractorGeneral::OnKillActive()
{
    if (!CNPropertyPage::OnKillActive())
        return false;
    if (!RefusesSpanning())
        return true;
    AfxMessageBox(LoadResourceString(IDS_SFX_NO_MULTIPART));
    return false;
}

void CSelfExtractorGeneral::OnOK()
{
    UpdateData(true);
    // The stub extracts at once only where it asks no folder.
    m_root->SetBoolOption("SEAutoExtract", m_autoExtract && !m_allowDirectoryChange);
    m_root->SetBoolOption("SEAutoDeleteTemp", m_autoDeleteTemp);
    m_root->SetBoolOption("SEAutoOverwrite", m_autoOverwrite);
    m_root->SetBoolOption("SEUseCtl3D", m_useCtl3D);
    m_root->SetBoolOption("SEAllowDirectoryChange", m_allowDirectoryChange);
    m_root->SetBoolOption("SESimpleNextDiskPrompt", m_simpleNextDisk);
    m_root->SetIntOption("SEExtractorType", m_type);
    m_root->SetStringOption("SECommand", m_command);
    m_root->SetStringOption("SEWaitModule", m_waitModule);
    const int directory = GetDirectoryOption(m_hWnd);
    if (directory == kTypedDirectory)
        m_root->SetStringOption("SEDirectoryString", GetItemText(m_hWnd, IDC_SFX_DIRECTORY));
    m_root->SetIntOption("SEDirectoryOption", directory);
    CNPropertyPage::OnOK();
}
