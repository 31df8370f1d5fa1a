#pragma once

#include "platform/window/win32/Dialog.h"
#include "ui/dialogs/DialogTemplateX.h"

#include <string>
#include <vector>

// A message box made at run time from a template of our own, so that it can carry a check box under its text.
class CMessageBox : public CDialog
{
public:
    static constexpr int kIconId = 10;
    static constexpr int kCheckId = 11;
    static constexpr int kHelpId = 57670;
    // Buttons are this many dialog units wide.
    static constexpr int kButtonWidth = 42;

    struct Button
    {
        int id;
        const wchar_t* label;
    };

    CMessageBox(const std::wstring& text, const std::wstring& caption, UINT style);

    // Adds the check box under the text, checked as `check` says; the state is in m_check after the run.
    void SetCheckBox(const std::wstring& text = L"Show Errors", int check = 1);
    INT_PTR DoModal() override;

    // The buttons that the MB_ type in the style's low 4 bits shows, in order, with MB_HELP's Help last.
    static std::vector<Button> ButtonsFor(UINT style);
    // The MB_DEFBUTTON bits, counted from 0, the first button when they name none of them.
    static int DefaultButtonIndex(UINT style, int buttonCount);
    // The template the run shows; made by DoModal, built here for whoever wants to see it first.
    void BuildTemplate(CDialogTemplateX& dialogTemplate) const;

    int m_check = 1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    LPCWSTR IconName() const;
    void CentreOnWorkArea();
    void OnEndButton(UINT id);
    void OnHelpButton() {}

    std::wstring m_text;
    std::wstring m_caption;
    UINT m_style;
    bool m_hasCheck = false;
    std::wstring m_checkText = L"Show Errors";
    CDataBuffer m_template;

    DECLARE_MESSAGE_MAP()
};
