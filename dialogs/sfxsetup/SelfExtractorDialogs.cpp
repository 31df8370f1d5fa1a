#include "dialogs/sfxsetup/SelfExtractorDialogs.h"

#include "archive/ArchiverFile.h"
#include "dialogs/icons/ChooseIconDialog.h"
#include "dialogs/icons/IconEditorDialog.h"
#include "platform/Messages.h"
#include "platform/window/win32/DataExchange.h"
#include "platform/window/win32/FileDialog.h"
#include "resources/strings/sfxsetup.h"
#include "resources/windows/sfxsetup_ids.h"
#include "ui/icons/TessaryIcon.h"

#include <vector>

namespace
{

// The most of a text file that one text takes.
constexpr DWORD kLongestText = 20000;

CString ReadTextFile(const CString& path, bool& read)
{
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    read = file != INVALID_HANDLE_VALUE;
    if (!read)
        return "";
    std::vector<char> bytes(kLongestText + 1, '\0');
    DWORD length = 0;
    read = ReadFile(file, bytes.data(), kLongestText, &length, nullptr);
    CloseHandle(file);
    bytes[length] = '\0';
    return bytes.data();
}

} // namespace

BEGIN_MESSAGE_MAP(CSelfExtractorDialogs, CNPropertyPage)
ON_BN_CLICKED(IDC_SFX_LOAD_HELP, OnLoadHelp)
ON_BN_CLICKED(IDC_SFX_LOAD_GREETING, OnLoadGreeting)
ON_BN_CLICKED(IDC_SFX_LOAD_MAIN, OnLoadMain)
ON_BN_CLICKED(IDC_SFX_TEST_HELP, OnTestHelp)
ON_BN_CLICKED(IDC_SFX_TEST_GREETING, OnTestGreeting)
ON_BN_CLICKED(IDC_SFX_LOAD_ICON, OnLoadIcon)
ON_BN_CLICKED(IDC_SFX_EDIT_ICON, OnEditIcon)
ON_EN_CHANGE(IDC_SFX_HELP_TEXT, OnChanged)
ON_EN_CHANGE(IDC_SFX_GREETING_TEXT, OnChanged)
ON_EN_CHANGE(IDC_SFX_MAIN_TEXT, OnChanged)
END_MESSAGE_MAP()

static_assert(IDC_SFX_HELP_TEXT == 1008 && IDC_SFX_GREETING_TEXT == 1006 && IDC_SFX_MAIN_TEXT == 1007);

CSelfExtractorDialogs::CSelfExtractorDialogs() : CNPropertyPage(IDD_SFX_DIALOGS) {}

CSelfExtractorDialogs::~CSelfExtractorDialogs()
{
    if (m_icon)
        DestroyIcon(m_icon);
}

bool CSelfExtractorDialogs::OnInitDialog()
{
    const HICON option = m_root->GetIconOption("SEMainIcon");
    m_helpText = m_root->GetStringOption("SEHelpText");
    m_greetingText = m_root->GetStringOption("SEGreetingText");
    m_mainText = m_root->GetStringOption("SEMainText");
    CNPropertyPage::OnInitDialog();
    SetIcon(option ? CopyIcon(option) : nullptr);
    return true;
}

void CSelfExtractorDialogs::DoDataExchange(CDataExchange* exchange)
{
    DDX_Text(exchange, IDC_SFX_HELP_TEXT, m_helpText);
    DDX_Text(exchange, IDC_SFX_GREETING_TEXT, m_greetingText);
    DDX_Text(exchange, IDC_SFX_MAIN_TEXT, m_mainText);
}

void CSelfExtractorDialogs::SetIcon(HICON icon)
{
    SendDlgItemMessageA(m_hWnd, IDC_SFX_MAIN_ICON, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    if (m_icon && m_icon != icon)
        DestroyIcon(m_icon);
    m_icon = icon;
}

bool CSelfExtractorDialogs::LoadTextFile(int editId)
{
    const CString filter = LoadResourceString(IDS_SFX_TEXT_FILES) + "|";
    CFileDialog dialog(true, nullptr, nullptr, OFN_HIDEREADONLY, filter, this);
    if (dialog.DoModal() != IDOK)
        return false;
    bool read = false;
    const CString text = ReadTextFile(dialog.GetPathName(), read);
    if (read)
        SetDlgItemTextA(m_hWnd, editId, text);
    return read;
}

void CSelfExtractorDialogs::OnLoadFile(int editId)
{
    if (LoadTextFile(editId))
        SetModified();
}

void CSelfExtractorDialogs::OnTest(int editId)
{
    std::vector<char> text(GetWindowTextLengthA(::GetDlgItem(m_hWnd, editId)) + 1, '\0');
    GetDlgItemTextA(m_hWnd, editId, text.data(), static_cast<int>(text.size()));
    AfxMessageBox(text.data());
}

void CSelfExtractorDialogs::OnLoadIcon()
{
    CChooseIconDialog dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    if (os::IconHandle icon = dialog.CopyIcon())
    {
        SetIcon(icon.release());
        SetModified();
    }
}

// The drawing becomes the page's icon, as a chosen one does; without an icon the editor starts from a clear
// 32 x 32 picture.
void CSelfExtractorDialogs::OnEditIcon()
{
    auto icon = MakeRef<CTessaryIcon>();
    if (m_icon)
        icon->AddImageFromIcon(m_icon);
    else
    {
        os::IconImage clear{32, 32, std::vector<os::IconPixel>(32 * 32, os::IconPixel{0, true})};
        icon->AddImageFromIcon(os::MakeIcon(clear).get());
    }
    CIconEditorDialog editor(icon.Get(), this);
    editor.SetKeepOriginal(true);
    if (editor.DoModal() != IDOK)
        return;
    const CRefPtr<CIcon> edited = editor.GetEditedIcon();
    if (const HICON drawn = static_cast<CTessaryIcon*>(edited.Get())->CreateHIcon())
    {
        SetIcon(drawn);
        SetModified();
    }
}

void CSelfExtractorDialogs::OnOK()
{
    UpdateData(true);
    // The option keeps a copy of its own.
    m_root->SetIconOption("SEMainIcon", m_icon ? CopyIcon(m_icon) : nullptr);
    m_root->SetStringOption("SEHelpText", m_helpText);
    m_root->SetStringOption("SEGreetingText", m_greetingText);
    m_root->SetStringOption("SEMainText", m_mainText);
    CNPropertyPage::OnOK();
}
