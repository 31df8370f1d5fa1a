#include "ui/sheets/NPropertyPage.h"

#include "ui/dialogs/DialogTemplateX.h"
#include "ui/sheets/ContextHelp.h"
#include "ui/sheets/NPropertySheet.h"

#include <string>

IMPLEMENT_DYNAMIC(CNPropertyPage, CDialog)

BEGIN_MESSAGE_MAP(CNPropertyPage, CDialog)
ON_MESSAGE(WM_CREATE, OnCreateMessage)
ON_MESSAGE(WM_CLOSE, OnCloseMessage)
ON_MESSAGE(WM_HELP, OnHelpMessage)
END_MESSAGE_MAP()

namespace
{

// What a child dialog inside the sheet needs: no frame or caption of its own, and the keyboard interface of
// its parent.
constexpr DWORD kPageStyleKept = 0x7F3FFF7F;
constexpr DWORD kPageStyleAdded = WS_CHILD | DS_CONTROL;

std::wstring Widen(const char* text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    return wide;
}

} // namespace

CNPropertyPage::CNPropertyPage(UINT templateId, UINT captionId) : CDialog(LOWORD(templateId))
{
    LoadTemplateFacts(captionId);
}

CNPropertyPage::CNPropertyPage(const char* templateName, UINT captionId) : m_templateName(templateName)
{
    LoadTemplateFacts(captionId);
}

bool CNPropertyPage::LoadTemplate(CDialogTemplateX& dialogTemplate) const
{
    if (m_templateName.IsEmpty())
        return dialogTemplate.LoadResource(m_templateId);
    return dialogTemplate.LoadResource(Widen(m_templateName).c_str());
}

void CNPropertyPage::LoadTemplateFacts(UINT captionId)
{
    CDialogTemplateX dialogTemplate;
    if (LoadTemplate(dialogTemplate))
    {
        m_pageSize = dialogTemplate.GetSizeInPixels();
        m_caption = dialogTemplate.GetCaption().c_str();
    }
    if (captionId)
        m_caption.LoadString(captionId);
}

CNPropertySheet* CNPropertyPage::GetSheet() const
{
    if (m_hWnd)
        if (auto* sheet = dynamic_cast<CNPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
            return sheet;
    return m_sheet;
}

void CNPropertyPage::SetModified(bool modified)
{
    if (m_creating)
        return;
    m_modified = modified;
    if (CNPropertySheet* sheet = GetSheet())
        sheet->EnableApply(modified);
}

void CNPropertyPage::CancelToClose()
{
    if (CNPropertySheet* sheet = GetSheet())
        sheet->CancelToClose();
}

void CNPropertyPage::OnOK()
{
    m_modified = false;
}

void CNPropertyPage::OnCancel()
{
    m_modified = false;
}

bool CNPropertyPage::OnApply()
{
    OnOK();
    return true;
}

int CNPropertyPage::OnWizardBack()
{
    CNPropertySheet* sheet = GetSheet();
    if (!sheet)
        return -1;
    const int index = sheet->GetActiveIndex() - 1;
    return index >= 0 ? static_cast<int>(sheet->GetPage(index)->GetTemplateId()) : -1;
}

int CNPropertyPage::OnWizardNext()
{
    CNPropertySheet* sheet = GetSheet();
    if (!sheet)
        return -1;
    const int index = sheet->GetActiveIndex() + 1;
    return index < sheet->GetPageCount() ? static_cast<int>(sheet->GetPage(index)->GetTemplateId()) : -1;
}

void CNPropertyPage::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP);
}

bool CNPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CNPropertyPage::OnSetActive()
{
    if (!m_hWnd && !CreatePage())
        return false;
    const RECT rect = GetWindowRect();
    SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

bool CNPropertyPage::QueryContextHelp(DWORD*)
{
    return true;
}

bool CNPropertyPage::PreTranslateMessage(MSG* message)
{
    // The sheet does the keyboard handling of the dialog for all its pages, after its page keys.
    CWnd::PreTranslateMessage(message);
    return false;
}

bool CNPropertyPage::CreatePage()
{
    struct CreatingScope
    {
        explicit CreatingScope(bool& flag) : m_flag(flag) { m_flag = true; }
        ~CreatingScope() { m_flag = false; }
        bool& m_flag;
    } scope(m_creating);
    if (m_templateName.IsEmpty())
        m_helpId = m_templateId;
    CDialogTemplateX dialogTemplate;
    if (!LoadTemplate(dialogTemplate))
        return false;
    dialogTemplate.SetStyle((dialogTemplate.GetStyle() & kPageStyleKept) | kPageStyleAdded);
    const std::unique_ptr<BYTE[]> block = dialogTemplate.CreateHeapCopy();
    return CreateIndirect(block.get(), GetSheet());
}

LRESULT CNPropertyPage::OnCreateMessage(WPARAM, LPARAM)
{
    return Default() == -1 ? -1 : 0;
}

LRESULT CNPropertyPage::OnCloseMessage(WPARAM, LPARAM)
{
    if (CNPropertySheet* sheet = GetSheet())
        sheet->PostMessage(WM_CLOSE);
    return 0;
}

LRESULT CNPropertyPage::OnHelpMessage(WPARAM, LPARAM lParam)
{
    if (HandleContextHelp(m_hWnd, reinterpret_cast<const HELPINFO*>(lParam), m_helpId,
                          [this](DWORD* helpId) { return QueryContextHelp(helpId); }))
        return TRUE;
    return Default();
}
