/*
 * Runs a modeless window that acts as a modal one: Create disables the owner, the destructor
 * enables it again, and in between the working code calls PumpMessage to keep the window alive.
 * The buttons only set m_cancelled, which PumpMessage returns, so the caller decides when to stop.
 * The log stays out of the layout until its first text makes the window grow. ShowFinalMessage
 * turns the same window into a summary with an OK button.
 */
#include "app/progress/ProgressDialog.h"

#include "platform/app/win32/WinApp.h"
#include "resources/strings/progress.h"
#include "resources/windows/progress_ids.h"

#include <array>

namespace
{

// Gives a window's rectangle in its parent's client coordinates.
RECT GetRectInParent(HWND window)
{
    RECT rect;
    ::GetWindowRect(window, &rect);
    // A RECT is laid out as two points, so one call with a count of 2 converts both corners from
    // screen coordinates.
    MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool IsInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// So that the pump cannot be held up by a flood of them.
constexpr int kMaxMessagesPerPump = 64;

} // namespace

CProgressDialog::~CProgressDialog()
{
    if (m_hWnd)
        DestroyWindow();
    // The owner may have been destroyed in the meantime, hence the IsWindow test.
    if (m_owner && IsWindow(m_owner))
        EnableWindow(m_owner, TRUE);
}

bool CProgressDialog::Create(CWnd* owner)
{
    if (!owner)
        owner = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
    m_owner = owner ? owner->GetSafeHwnd() : nullptr;
    if (!CDialog::Create(IDD_PROGRESS, owner))
        return false;
    // Disabled only after the window exists, so a failed Create leaves the owner usable.
    if (m_owner)
        EnableWindow(m_owner, FALSE);
    EnableWindow(m_hWnd, TRUE);
    return true;
}

bool CProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SubclassDlgItem(IDC_PROGRESS_BAR, this);
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_MESSAGE, "");
    return true;
}

void CProgressDialog::OnCancel()
{
    // The operation ends at its next report and then destroys this window; until then it stays as it is.
    m_cancelled = true;
}

void CProgressDialog::OnOK()
{
    // Enter can arrive as OK while the work is still running; it counts only once the summary is
    // shown.
    if (m_final)
        m_cancelled = true;
}

void CProgressDialog::SetMessage(UINT messageId, const CString& argument)
{
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_MESSAGE, FormatResourceString(messageId, argument));
}

// The height needed to fit the log in: with a log 80 high, the bar ending at 40 and Cancel
// starting at 50, the gap is 10 and the room 90.
int CProgressDialog::LogRoom() const
{
    const RECT log = GetRectInParent(::GetDlgItem(m_hWnd, IDC_PROGRESS_LOG));
    const RECT bar = GetRectInParent(::GetDlgItem(m_hWnd, IDC_PROGRESS_BAR));
    const RECT cancel = GetRectInParent(::GetDlgItem(m_hWnd, IDCANCEL));
    const int gap = cancel.top - bar.bottom;
    return (log.bottom - log.top) + gap;
}

void CProgressDialog::MoveItem(UINT id, int dy, int dHeight)
{
    const HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    const RECT rect = GetRectInParent(item);
    ::MoveWindow(item, rect.left, rect.top + dy, rect.right - rect.left, rect.bottom - rect.top + dHeight, TRUE);
}

void CProgressDialog::ShowLog(bool show)
{
    if (show == m_logShown)
        return;
    const HWND log = ::GetDlgItem(m_hWnd, IDC_PROGRESS_LOG);
    const RECT bar = GetRectInParent(::GetDlgItem(m_hWnd, IDC_PROGRESS_BAR));
    const RECT cancel = GetRectInParent(::GetDlgItem(m_hWnd, IDCANCEL));
    // Measured before anything moves. With a log 80 high, the bar ending at 40 and Cancel at 50,
    // showing puts the log at 50 to 130, moves Cancel to 140 and makes the window 90 taller, so
    // the gap of 10 recurs below the log.
    const int room = LogRoom();
    if (show)
    {
        // Between the bar and Cancel, as wide as the bar.
        const RECT old = GetRectInParent(log);
        ::MoveWindow(log, bar.left, cancel.top, bar.right - bar.left, old.bottom - old.top, TRUE);
    }
    const int dy = show ? room : -room;
    MoveItem(IDCANCEL, dy, 0);
    RECT window = GetWindowRect();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(log, show ? SW_SHOW : SW_HIDE);
    m_logShown = show;
}

// The edit control expects CR LF between lines, so a lone CR or LF is widened and an existing pair
// is kept as one: "a\nb\r\n" becomes "a\r\nb\r\n".
void CProgressDialog::AppendLogText(const CString& text, bool endLine)
{
    CString lines;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const char c = text[i];
        if (c == '\r')
        {
            lines += "\r\n";
            if (i + 1 < text.GetLength() && text[i + 1] == '\n')
                ++i;
        }
        else if (c == '\n')
        {
            lines += "\r\n";
        }
        else
        {
            lines += c;
        }
    }
    // Text that already ends its line gets no second break, and empty text gets none.
    if (endLine && !lines.IsEmpty() && lines[lines.GetLength() - 1] != '\n')
        lines += "\r\n";

    ShowLog(true);
    const HWND log = ::GetDlgItem(m_hWnd, IDC_PROGRESS_LOG);
    // An empty selection at the very end makes EM_REPLACESEL append instead of overwrite.
    const int end = GetWindowTextLengthA(log);
    ::SendMessageA(log, EM_SETSEL, end, end);
    ::SendMessageA(log, EM_SCROLLCARET, 0, 0);
    ::SendMessageA(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.GetString()));
}

CString CProgressDialog::GetLogText() const
{
    return GetDlgItem(IDC_PROGRESS_LOG)->GetWindowText();
}

void CProgressDialog::ShowFinalMessage(const CString& text)
{
    const HWND message = ::GetDlgItem(m_hWnd, IDC_PROGRESS_MESSAGE);
    const RECT bar = GetRectInParent(m_bar.m_hWnd);
    const RECT rect = GetRectInParent(message);
    ::MoveWindow(message, rect.left, rect.top, rect.right - rect.left, bar.bottom - rect.top, TRUE);
    m_bar.ShowWindow(SW_HIDE);
    SetDlgItemTextA(m_hWnd, IDCANCEL, LoadResourceString(IDS_PROGRESS_OK));
    ::SetWindowTextA(message, text);
    // A cancel left over from the running operation would otherwise close the summary at once.
    m_cancelled = false;
    m_final = true;
}

bool CProgressDialog::IsOwnWindow(HWND window) const
{
    return window == m_hWnd || IsChild(m_hWnd, window);
}

bool CProgressDialog::PumpMessage()
{
    // The operation runs inside a command of a window whose document it changes. Only this window's messages,
    // painting, and input (which the disabled windows refuse anyway) are handled now; commands, timers and
    // DDE for the other windows wait in the queue until the operation has ended.
    MSG message;
    for (int handled = 0; handled < kMaxMessagesPerPump; ++handled)
    {
        if (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        {
            // The program is ending: the operation stops, and the main loop still sees the message.
            m_cancelled = true;
            break;
        }
        // A window handle as the filter also covers its child controls. The input ranges are taken
        // for all windows of the thread, so that the test below can discard what is meant for the
        // others.
        const bool found = PeekMessageA(&message, m_hWnd, 0, 0, PM_REMOVE) ||
                           PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) ||
                           PeekMessageA(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
                           PeekMessageA(&message, nullptr, WM_NCMOUSEMOVE, WM_NCXBUTTONDBLCLK, PM_REMOVE) ||
                           PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE);
        if (!found)
            break;
        if (IsInput(message.message) && !IsOwnWindow(message.hwnd))
            continue;
        // This handles dialog keys such as Tab, Enter and Escape; a message it has processed must
        // not be dispatched again.
        if (IsOwnWindow(message.hwnd) && IsDialogMessageA(m_hWnd, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Stays true once set, until ShowFinalMessage clears it, so a cancel noticed in one pump is
    // still reported by the next.
    return m_cancelled;
}
