#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"

class CNPropertySheet;

// The class library's command-help message: a control asks its window for help on a command.
constexpr UINT WM_COMMANDHELP = 0x0365;
// The command that asks for the help of the active window.
constexpr UINT ID_HELP = 57670;

// One page of our own property sheet: a modeless child dialog made from its template the first time the sheet
// shows it. Pages that keep settings override OnOK, which Apply and the sheet's OK call for modified pages.
class CNPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CNPropertyPage)

public:
    CNPropertyPage(UINT templateId, UINT captionId = 0);
    CNPropertyPage(const char* templateName, UINT captionId = 0);

    CNPropertySheet* GetSheet() const;
    void SetSheet(CNPropertySheet* sheet) { m_sheet = sheet; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const char* caption) { m_caption = caption; }
    SIZE GetPageSize() const { return m_pageSize; }
    // The numeric template id, or 0 for a page made from a named template.
    UINT GetTemplateId() const { return m_templateName.IsEmpty() ? m_templateId : 0; }
    DWORD GetHelpId() const { return m_helpId; }
    void SetHelpId(DWORD helpId) { m_helpId = helpId; }

    // Ignored while the page's window is being made, so that its own initialisation marks nothing.
    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }
    void CancelToClose();

    // Clear the modified flag and end nothing: the sheet ends the dialog.
    void OnOK() override;
    void OnCancel() override;
    virtual bool OnApply();
    virtual void OnReset() {}
    // The template id of the page to go to, -1 to stay.
    virtual int OnWizardBack();
    virtual int OnWizardNext();
    virtual void OnHelp();
    // False keeps the page (its values were refused).
    virtual bool OnKillActive();
    // Makes the window on the first activation; false when it cannot be made.
    virtual bool OnSetActive();
    // True to show the pop-up help of *helpId, which an override may change.
    virtual bool QueryContextHelp(DWORD* helpId);

    bool PreTranslateMessage(MSG* message) override;

protected:
    bool CreatePage();

private:
    void LoadTemplateFacts(UINT captionId);
    bool LoadTemplate(class CDialogTemplateX& dialogTemplate) const;
    LRESULT OnCreateMessage(WPARAM, LPARAM);
    LRESULT OnCloseMessage(WPARAM, LPARAM);
    LRESULT OnHelpMessage(WPARAM, LPARAM);

    CString m_templateName;
    DWORD m_helpId = 0;
    CNPropertySheet* m_sheet = nullptr;
    CString m_caption;
    SIZE m_pageSize{};
    bool m_modified = false;
    bool m_creating = false;

    DECLARE_MESSAGE_MAP()
};
