#pragma once

#include "app/progress/ProgressView.h"
#include "platform/window/win32/Dialog.h"

// The modeless window of a running operation: its message, a bar and Cancel, and a log that appears with its
// first line. While it exists the window it belongs to is disabled.
class CProgressDialog : public CDialog
{
public:
    CProgressDialog() = default;
    ~CProgressDialog() override;

    // Without an owner it belongs to the application's main window.
    bool Create(CWnd* owner);

    void SetMessage(UINT messageId, const CString& argument);
    void SetBarRange(int upper) { m_bar.SetRange(upper); }
    void SetBarPosition(int position) { m_bar.SetPos(position); }
    void AppendLogText(const CString& text, bool endLine);
    void ShowLog(bool show);
    // The message takes the bar's room and Cancel becomes OK.
    void ShowFinalMessage(const CString& text);

    // Handles what is waiting for this window, and what may safely run beside the operation. Returns whether
    // the user has cancelled.
    bool PumpMessage();
    bool IsCancelled() const { return m_cancelled; }
    bool IsLogShown() const { return m_logShown; }
    CString GetLogText() const;
    const CProgressView& GetBar() const { return m_bar; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    // Enter ends only the final message; during the operation it must not look like Cancel.
    void OnOK() override;

private:
    bool IsOwnWindow(HWND window) const;
    // The log's room: its height with the gap above Cancel.
    int LogRoom() const;
    void MoveItem(UINT id, int dy, int dHeight);

    CProgressView m_bar;
    HWND m_owner = nullptr;
    bool m_cancelled = false;
    bool m_logShown = false;
    bool m_final = false;
};
