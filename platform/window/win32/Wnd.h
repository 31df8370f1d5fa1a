#pragma once

#include "platform/String.h"
#include "platform/window/win32/CmdTarget.h"

class CFrameWnd;
class CMenu;
struct CCreateContext;

// Sent to a frame when the application has nothing else to do, so that its bars update their commands.
constexpr UINT WM_IDLEUPDATECMDUI = WM_USER + 0x1C01;
// Sent by RepositionBars to each child: lParam is the CSizeParent that the child takes its room from.
constexpr UINT WM_SIZEPARENT = WM_USER + 0x1C02;
// Asks a frame for the text of a command's prompt: wParam the id, lParam a CString* to fill.
constexpr UINT WM_GETMESSAGESTRING = WM_USER + 0x1C03;
// Sets the frame's status text: wParam a string id, or 0 and lParam the text.
constexpr UINT WM_SETMESSAGESTRING = WM_USER + 0x1C04;
// Sent to a frame's children before it shows: a view's first update.
constexpr UINT WM_INITIALUPDATE = WM_USER + 0x1C05;

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT ID_SEPARATOR = 0;
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// The room left in a parent while RepositionBars hands it out to the bars.
struct CSizeParent
{
    RECT rect;
    SIZE used;
    bool stretch;
    HDWP deferred;
};

// A window of ours. The window procedure of every CWnd hands the message to the class's map, with every
// exception caught and reported through the application, and to the previous procedure of the window for
// what the map leaves. A handle with no CWnd of its own gets a temporary one, deleted when the application
// is idle.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd() = default;
    ~CWnd() override;

    static CWnd* FromHandle(HWND window);
    // Null for a handle without a CWnd of its own.
    static CWnd* FromHandlePermanent(HWND window);
    static void DeleteTempMap();

    // Registers (once) a window class of the framework with our window procedure and returns its name.
    static const char* RegisterWindowClass(UINT classStyle, HCURSOR cursor = nullptr,
                                           HBRUSH background = nullptr, HICON icon = nullptr);

    virtual bool Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, CCreateContext* context = nullptr);
    bool CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    virtual bool DestroyWindow();

    bool Attach(HWND window);
    HWND Detach();
    // Takes over a window that exists, such as a control of a dialog.
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // The messages of the map's thread before they are dispatched; true takes the message.
    virtual bool PreTranslateMessage(MSG* message);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Sends the message to every descendant, those without a CWnd too when `onlyPermanent` is false.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, bool deep = true,
                                  bool onlyPermanent = false);
    // Lays out the bars with ids first...last and gives the rest to the child `leftOver`.
    void RepositionBars(UINT first, UINT last, UINT leftOver, RECT* remaining = nullptr);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendMessageA(m_hWnd, message, wParam, lParam);
    }
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return PostMessageA(m_hWnd, message, wParam, lParam) != 0;
    }

    CWnd* GetParent() const;
    CWnd* GetDlgItem(UINT id) const;
    UINT GetDlgCtrlID() const { return static_cast<UINT>(::GetDlgCtrlID(m_hWnd)); }
    // The nearest frame that holds this window, or null.
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    DWORD GetStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    bool ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    CString GetWindowText() const;
    void SetWindowText(const char* text) { SetWindowTextA(m_hWnd, text); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    bool ShowWindow(int command) { return ::ShowWindow(m_hWnd, command) != 0; }
    void MoveWindow(const RECT& rect, bool repaint = true);
    void Invalidate(bool erase = true) { InvalidateRect(m_hWnd, nullptr, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != 0; }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != 0; }
    CMenu* GetMenu() const;
    bool SetMenu(CMenu* menu);

    HWND m_hWnd = nullptr;

protected:
    virtual bool PreCreateWindow(CREATESTRUCTA& create);
    // After WM_NCDESTROY, when the handle is gone: the place where windows that own themselves delete.
    virtual void PostNcDestroy() {}
    // The map's turn; true when it took the message. Also handles commands, notifications and reflection.
    virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A child's notification, offered to the child first: true when it took it.
    virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    bool ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static bool ReflectLastMsg(HWND child, LRESULT* result);

    int OnCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(HDC) { return static_cast<BOOL>(Default()); }
    void OnSize(UINT, int, int) { Default(); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSetFocus(HWND) { Default(); }
    void OnLButtonDown(UINT, POINT) { Default(); }
    void OnLButtonUp(UINT, POINT) { Default(); }
    void OnMouseMove(UINT, POINT) { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }

    // Makes a window by `make`, which calls the system, and attaches it to this object as its first message
    // arrives, so that the map sees WM_NCCREATE and WM_CREATE too.
    template <class Make>
    HWND CreateAttached(Make&& make)
    {
        const CreationScope scope(this);
        return make();
    }

    WNDPROC m_superProc = nullptr;

private:
    struct CreationScope
    {
        explicit CreationScope(CWnd* wnd);
        ~CreationScope();
        CWnd* m_saved;
        bool m_ownHook;
    };

    friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK CreationHook(int, WPARAM, LPARAM);
    LRESULT CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void HookProcedure();
    bool m_temporary = false;

    DECLARE_MESSAGE_MAP()
};

// Where the window procedures report an exception that they caught; the application sets it.
using WindowExceptionReporter = LRESULT (*)(UINT message) noexcept;
void SetWindowExceptionReporter(WindowExceptionReporter reporter);
// For the hooks of window procedures outside CWnd, which report the same way; null when none is set.
WindowExceptionReporter GetWindowExceptionReporter();
// Hands the exception that is being handled to the application's report, as the window procedures do. For
// the system's callbacks (hooks, enumerations, timers), which an exception must never leave.
void ReportCallbackException() noexcept;

// The message that is being handled, for Default and for reflection.
const MSG& GetCurrentMessage();
