#include "dialogs/preferences/PreferencesGeneralPage.h"

#include "archive/ArchiverLibrary.h"
#include "dialogs/preferences/PreferencesHost.h"
#include "dialogs/shell/ShellFunctions.h"
#include "framework/registry/Registry.h"
#include "framework/settings/Configuration.h"
#include "framework/utilities/Environment.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"
#include "ui/windows/BrowseForFolder.h"

namespace
{

constexpr const char* kSettings = CConfiguration::kSection;
constexpr const char* kContentTypes = "MIME\\Database\\Content Type";

struct MimeType
{
    const char* type;
    const char* extension;
};

constexpr MimeType kMimeTypes[] = {
    {"application/mac-binhex40", ".hqx"}, {"application/x-compress", ".z"},   {"application/x-compressed", ".tgz"},
    {"application/x-gzip", ".gz"},        {"application/x-stuffit", ".sit"},  {"application/x-tar", ".tar"},
    {"application/x-zip-compressed", ".zip"}, {"application/zip", ".zip"},
};

constexpr const char* kNetscapeViewers[] = {
    "application/mac-binhex40", "application/x-compress", "application/x-compressed", "application/x-gzip",
    "application/x-tar",        "application/x-quorlen",  "application/x-zip-compressed", "application/zip",
    "multipart/x-tar",          "uuencode",               "x-uue",                    "x-uuencode"};

void WriteSetting(const char* name, int value)
{
    g_registry.WriteInt(kSettings, name, value);
}

} // namespace

BEGIN_MESSAGE_MAP(CPreferencesGeneralPage, CPreferencesPage)
ON_BN_CLICKED(IDC_GENERAL_AUTOLOAD_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CPreferencesGeneralPage::CPreferencesGeneralPage() : CPreferencesPage(IDD_PREFERENCES_GENERAL) {}

bool CPreferencesGeneralPage::OnInitDialog()
{
    m_confirmDeletes = CConfiguration::GetConfirmDeletes();
    m_beepAfterOps = CConfiguration::GetBeepAfterOps();
    m_lowercaseNames = CConfiguration::GetLowercaseNames();
    m_autoDetectASCII = CConfiguration::GetAutoDetectASCII();
    m_verifySave = CConfiguration::GetVerifySave();
    m_confirmReplace = CConfiguration::GetConfirmReplace();
    m_enableExplorer = g_registry.GetInt(kSettings, "EnableExplorer", 0);
    m_associateFiles = CConfiguration::GetAssociateFiles();
    m_largeToolbar = CConfiguration::GetLargeToolbar();
    m_expertMode = CConfiguration::GetExpertMode();
    m_startup = CConfiguration::GetStartupOptions();
    m_chunkSettings = CConfiguration::GetChunkSettings();
    m_dragDropCompress = CConfiguration::GetDragDropCompress();
    m_showExtensions = CConfiguration::GetShowExtensions();
    m_viewer = CConfiguration::GetViewerSettings();
    m_openSubarchives = CConfiguration::GetOpenSubarchives();
    m_enableIE = CConfiguration::GetEnableIEAutoLoad();
    m_enableNetscape = CConfiguration::GetEnableNetscapeAutoLoad();
    m_autoLoadDirectory = CConfiguration::GetAutoLoadDirectory();
    m_shortcutApplied = DesktopShortcutExists(kShortcutName);
    m_desktopShortcut = m_shortcutApplied;
    m_largeToolbarApplied = m_largeToolbar;
    m_showExtensionsApplied = m_showExtensions;

    FillList(IDC_GENERAL_STARTUP, IDS_GENERAL_STARTUP_FIRST, 4);
    FillList(IDC_GENERAL_CHUNKS, IDS_GENERAL_CHUNKS_FIRST, 2);
    FillList(IDC_GENERAL_DRAG_DROP, IDS_GENERAL_DRAG_DROP_FIRST, 4);
    FillList(IDC_GENERAL_EXTENSIONS, IDS_GENERAL_EXTENSIONS_FIRST, 3);
    FillList(IDC_GENERAL_VIEWER, IDS_GENERAL_VIEWER_FIRST, 4);
    FillList(IDC_GENERAL_SUBARCHIVES, IDS_GENERAL_SUBARCHIVES_FIRST, 3);
    return CPreferencesPage::OnInitDialog();
}

void CPreferencesGeneralPage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_GENERAL_CONFIRM_DELETES, m_confirmDeletes);
    DDX_Check(exchange, IDC_GENERAL_BEEP, m_beepAfterOps);
    DDX_Check(exchange, IDC_GENERAL_LOWERCASE, m_lowercaseNames);
    DDX_Check(exchange, IDC_GENERAL_DETECT_ASCII, m_autoDetectASCII);
    DDX_Check(exchange, IDC_GENERAL_VERIFY, m_verifySave);
    DDX_Check(exchange, IDC_GENERAL_CONFIRM_REPLACE, m_confirmReplace);
    DDX_Check(exchange, IDC_GENERAL_EXPLORER, m_enableExplorer);
    DDX_Check(exchange, IDC_GENERAL_ASSOCIATE, m_associateFiles);
    DDX_Check(exchange, IDC_GENERAL_LARGE_TOOLBAR, m_largeToolbar);
    DDX_Check(exchange, IDC_GENERAL_EXPERT, m_expertMode);
    DDX_Check(exchange, IDC_GENERAL_DESKTOP, m_desktopShortcut);
    DDX_CBIndex(exchange, IDC_GENERAL_STARTUP, m_startup);
    DDX_CBIndex(exchange, IDC_GENERAL_CHUNKS, m_chunkSettings);
    DDX_CBIndex(exchange, IDC_GENERAL_DRAG_DROP, m_dragDropCompress);
    DDX_CBIndex(exchange, IDC_GENERAL_EXTENSIONS, m_showExtensions);
    DDX_CBIndex(exchange, IDC_GENERAL_VIEWER, m_viewer);
    DDX_CBIndex(exchange, IDC_GENERAL_SUBARCHIVES, m_openSubarchives);
    DDX_Check(exchange, IDC_GENERAL_IE, m_enableIE);
    DDX_Check(exchange, IDC_GENERAL_NETSCAPE, m_enableNetscape);
    DDX_Text(exchange, IDC_GENERAL_AUTOLOAD_FOLDER, m_autoLoadDirectory);
}

void CPreferencesGeneralPage::OnBrowse()
{
    CString folder;
    if (BrowseForFolder(IDS_CHOOSE_ARCHIVE_FOLDER, folder))
        SetDlgItemTextA(m_hWnd, IDC_GENERAL_AUTOLOAD_FOLDER, folder);
}

void CPreferencesGeneralPage::OnOK()
{
    if (m_hWnd && !UpdateData(true))
        return;
    // Against what the last Apply left, so that check, Apply, uncheck, Apply removes the shortcut again.
    if ((m_desktopShortcut != 0) != m_shortcutApplied)
    {
        if (m_desktopShortcut)
            CreateDesktopShortcut(kShortcutName, GetProgramPath());
        else
            DeleteDesktopShortcut(kShortcutName);
        m_shortcutApplied = m_desktopShortcut != 0;
    }
    if (CArchiverLibrary* library = GetArchiverLibrary())
    {
        library->SetLowercaseNames(m_lowercaseNames);
        library->SetAutoDetectASCII(m_autoDetectASCII);
        library->SetChunkSettings(m_chunkSettings);
    }
    const std::pair<const char*, int> values[] = {
        {"ConfirmDeletes", m_confirmDeletes},     {"ConfirmReplace", m_confirmReplace},
        {"BeepAfterOps", m_beepAfterOps},         {"LowercaseNames", m_lowercaseNames},
        {"StartupOptions", m_startup},            {"ExpertMode", m_expertMode},
        {"DragDropCompress", m_dragDropCompress}, {"VerifySave", m_verifySave},
        {"OpenSubarchives", m_openSubarchives},   {"EnableIEAutoLoad", m_enableIE},
        {"EnableNetscapeAutoLoad", m_enableNetscape},
    };
    for (const auto& [name, value] : values)
        WriteSetting(name, value);
    g_registry.WriteString(kSettings, "AutoLoadDirectory", m_autoLoadDirectory);
    WriteSetting("AutoDetectASCII", m_autoDetectASCII);
    WriteSetting("AssociateFiles", m_associateFiles);
    CPreferencesHost* host = GetHost();
    if (host)
        host->RegisterFileTypes(m_associateFiles, m_enableIE);
    WriteSetting("ChunkSettings", m_chunkSettings);
    WriteSetting("EnableExplorer", m_enableExplorer);
    if (host)
        host->RegisterShellHandlers(m_associateFiles, m_enableExplorer);
    if (m_showExtensions != m_showExtensionsApplied)
    {
        if (host)
            host->RedrawAllViews();
        WriteSetting("ShowExtensions", m_showExtensions);
        m_showExtensionsApplied = m_showExtensions;
    }
    WriteSetting("ViewerSettings", m_viewer);
    if (m_largeToolbar != m_largeToolbarApplied)
    {
        CConfiguration::SetLargeToolbar(m_largeToolbar);
        if (host)
            host->SetToolbarButtonSize(m_largeToolbar ? 32 : 16);
        m_largeToolbarApplied = m_largeToolbar;
    }
    if (m_enableIE)
        RegisterIEMimeTypes();
    if (m_enableNetscape)
        RegisterNetscapeViewers();
    CPreferencesPage::OnOK();
}

void CPreferencesGeneralPage::RegisterIEMimeTypes()
{
    // As the shell's database keeps them: a key for each type, whose "Extension" names its extension.
    for (const MimeType& mime : kMimeTypes)
        CRegistry::WriteKeyString(HKEY_CLASSES_ROOT, CString(kContentTypes) + "\\" + mime.type, "Extension",
                                  mime.extension);
}

void CPreferencesGeneralPage::RegisterNetscapeViewers()
{
    CRegistry::WriteKeyString(HKEY_CURRENT_USER, "Software\\Netscape\\Netscape Navigator\\Suffixes",
                              "application/x-winzip", "zip,gz,tar,taz,tgz,Z,arj,arc,b64,bhx,hqx,lzh,uu,uue,xxe,tar.Z");
    for (const char* viewer : kNetscapeViewers)
        CRegistry::WriteKeyString(HKEY_CURRENT_USER, "Software\\Netscape\\Netscape Navigator\\Viewers", viewer, "");
}
