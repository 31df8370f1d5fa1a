#pragma once

#include "platform/window/win32/Wnd.h"

class CDataExchange;

// A dialog box from a template resource or from a template in memory, modal or modeless. The window is ours
// from its first message, so the map sees WM_INITDIALOG's work in OnInitDialog and every command after it.
class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)

public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_parent(parent) {}

    // A template in memory (a DLGTEMPLATE and what follows it) in place of the resource; it must outlive the
    // dialog's creation.
    void InitModalIndirect(const void* dialogTemplate, CWnd* parent = nullptr);
    // The button that ended the dialog (IDOK, IDCANCEL, ...), or -1 when it could not be made.
    virtual INT_PTR DoModal();
    bool Create(UINT templateId, CWnd* parent = nullptr);
    bool CreateIndirect(const void* dialogTemplate, CWnd* parent = nullptr);
    void EndDialog(int result);

    // Moves the values between the members and the controls; false when a value was refused, with the
    // focus on its control.
    bool UpdateData(bool saveAndValidate = true);
    bool IsModal() const { return m_modal; }

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // The dialog's keys (Tab, the arrows, Enter, Escape, mnemonics) for a message to it or to its controls.
    // A modal dialog's own loop does this before the program's loop could; a modeless one has only the
    // program's loop, which offers the message here.
    bool PreTranslateMessage(MSG* message) override;

protected:
    virtual void DoDataExchange(CDataExchange*) {}
    void PostNcDestroy() override {}

    UINT m_templateId = 0;
    CWnd* m_parent = nullptr;
    const void* m_template = nullptr;

private:
    friend INT_PTR CALLBACK DialogProcedure(HWND, UINT, WPARAM, LPARAM);
    const void* FindTemplate() const;
    HWND ParentWindow() const;

    bool m_modal = false;

    DECLARE_MESSAGE_MAP()
};
