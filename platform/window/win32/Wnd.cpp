#include "platform/window/win32/Wnd.h"

#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/Menu.h"
#include "platform/os/MessageQueue.h"

#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace
{

// Made on first use: windows may be created by static objects of other files.
std::unordered_map<HWND, CWnd*>& PermanentMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

std::unordered_map<HWND, CWnd*>& TemporaryMap()
{
    static std::unordered_map<HWND, CWnd*> map;
    return map;
}

MSG g_currentMessage{};
WindowExceptionReporter g_reporter = nullptr;

// The CWnd whose window CreateEx is making, until the creation hook has attached it.
CWnd* g_creating = nullptr;
HHOOK g_creationHook = nullptr;

bool IsReflectedToControl(UINT message)
{
    return message == WM_DRAWITEM || message == WM_HSCROLL || message == WM_VSCROLL ||
           (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// The control that a reflected message came from, or null.
HWND ControlOf(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM)
        return wParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    return reinterpret_cast<HWND>(lParam);
}

} // namespace

void SetWindowExceptionReporter(WindowExceptionReporter reporter)
{
    g_reporter = reporter;
    // The thread's timers run below the window layer and report through it.
    os::SetCallbackExceptionReporter(reporter ? &ReportCallbackException : nullptr);
}

void ReportCallbackException() noexcept
{
    if (const WindowExceptionReporter reporter = GetWindowExceptionReporter())
        reporter(0);
}

WindowExceptionReporter GetWindowExceptionReporter()
{
    return g_reporter;
}

const MSG& GetCurrentMessage()
{
    return g_currentMessage;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd)
        return DefWindowProcA(window, message, wParam, lParam);

    const MSG saved = g_currentMessage;
    g_currentMessage = MSG{window, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    try
    {
        result = wnd->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        // Nothing may unwind through the system's frames.
        result = g_reporter ? g_reporter(message) : (message == WM_CREATE ? -1 : 0);
    }
    g_currentMessage = saved;

    if (message == WM_NCDESTROY)
    {
        if (wnd->m_superProc &&
            reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)) == &WindowProcedure)
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(wnd->m_superProc));
        wnd->Detach();
        try
        {
            wnd->PostNcDestroy();
        }
        catch (...)
        {
            if (g_reporter)
                g_reporter(message);
        }
    }
    return result;
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_creating)
    {
        CWnd* wnd = g_creating;
        g_creating = nullptr;
        try
        {
            wnd->Attach(reinterpret_cast<HWND>(wParam));
            wnd->HookProcedure();
        }
        catch (...)
        {
            // The window is then made without its object, and CreateEx fails for it.
            ReportCallbackException();
        }
    }
    return CallNextHookEx(g_creationHook, code, wParam, lParam);
}

CWnd::~CWnd()
{
    if (m_hWnd && !m_temporary)
        DestroyWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    const auto found = PermanentMap().find(window);
    return found == PermanentMap().end() ? nullptr : found->second;
}

CWnd* CWnd::FromHandle(HWND window)
{
    if (!window)
        return nullptr;
    if (CWnd* wnd = FromHandlePermanent(window))
        return wnd;
    CWnd*& temporary = TemporaryMap()[window];
    if (!temporary)
    {
        temporary = new CWnd;
        temporary->m_hWnd = window;
        temporary->m_temporary = true;
    }
    return temporary;
}

void CWnd::DeleteTempMap()
{
    for (auto& [window, wnd] : TemporaryMap())
    {
        wnd->m_hWnd = nullptr;
        delete wnd;
    }
    TemporaryMap().clear();
}

const char* CWnd::RegisterWindowClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // One name for each combination, kept for the life of the process.
    static std::unordered_map<std::string, std::string> names;
    const CString name = FormatText("Quorlen:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                                    static_cast<void*>(background), static_cast<void*>(icon));
    auto [found, added] = names.try_emplace(name.GetString(), name.GetString());
    if (added)
    {
        WNDCLASSA windowClass{};
        windowClass.style = classStyle;
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = cursor;
        windowClass.hbrBackground = background;
        windowClass.hIcon = icon;
        windowClass.lpszClassName = found->second.c_str();
        WNDCLASSA existing{};
        if (!GetClassInfoA(windowClass.hInstance, windowClass.lpszClassName, &existing))
            RegisterClassA(&windowClass);
    }
    return found->second.c_str();
}

bool CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, CCreateContext* context)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, context);
}

bool CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id, void* param)
{
    CREATESTRUCTA create{};
    create.dwExStyle = exStyle;
    create.lpszClass = className;
    create.lpszName = windowName;
    create.style = style;
    create.x = rect.left;
    create.y = rect.top;
    create.cx = rect.right - rect.left;
    create.cy = rect.bottom - rect.top;
    create.hwndParent = parent ? parent->m_hWnd : nullptr;
    create.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
    create.hInstance = GetModuleHandleA(nullptr);
    create.lpCreateParams = param;
    if (!PreCreateWindow(create))
        return false;

    const HWND window = CreateAttached([&] {
        return CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName, create.style, create.x,
                               create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                               create.hInstance, create.lpCreateParams);
    });
    // A window that failed in WM_CREATE is gone, and a frame that deletes itself with it too: leave `this`.
    return window != nullptr;
}

CWnd::CreationScope::CreationScope(CWnd* wnd) : m_saved(g_creating), m_ownHook(!g_creationHook)
{
    if (m_ownHook)
        g_creationHook = SetWindowsHookExA(WH_CBT, &CreationHook, nullptr, GetCurrentThreadId());
    g_creating = wnd;
}

CWnd::CreationScope::~CreationScope()
{
    g_creating = m_saved;
    if (m_ownHook)
    {
        UnhookWindowsHookEx(g_creationHook);
        g_creationHook = nullptr;
    }
}

bool CWnd::PreCreateWindow(CREATESTRUCTA& create)
{
    if (!create.lpszClass)
        create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return true;
}

bool CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return false;
    const HWND window = m_hWnd;
    const bool temporary = m_temporary;
    const bool destroyed = ::DestroyWindow(window) != 0;
    // A temporary object is the map's, and the window's own handler may have deleted a permanent one.
    if (temporary)
        m_hWnd = nullptr;
    return destroyed;
}

bool CWnd::Attach(HWND window)
{
    if (!window || m_hWnd)
        return false;
    m_hWnd = window;
    PermanentMap()[window] = this;
    return true;
}

HWND CWnd::Detach()
{
    const HWND window = m_hWnd;
    if (window)
        PermanentMap().erase(window);
    m_hWnd = nullptr;
    return window;
}

void CWnd::HookProcedure()
{
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    m_superProc = previous == &WindowProcedure ? &DefWindowProcA : previous;
}

bool CWnd::SubclassWindow(HWND window)
{
    if (FromHandlePermanent(window) || !Attach(window))
        return false;
    HookProcedure();
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    const HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::UnsubclassWindow()
{
    if (m_superProc)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
    m_superProc = nullptr;
    return Detach();
}

bool CWnd::PreTranslateMessage(MSG*)
{
    return false;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProc(message, wParam, lParam);
}

LRESULT CWnd::CallWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_superProc)
        return CallWindowProcA(m_superProc, m_hWnd, message, wParam, lParam);
    return DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& current = GetCurrentMessage();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    *result = 0;
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, result);
    if (IsReflectedToControl(message))
    {
        if (const HWND control = ControlOf(message, wParam, lParam);
            control && ReflectLastMsg(control, result))
            return true;
    }
    return Dispatch(message, 0, 0, nullptr, lParam, wParam, result);
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const auto control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (control)
    {
        LRESULT result = 0;
        if (ReflectLastMsg(control, &result))
            return true;
    }
    else
    {
        // A menu item or an accelerator: the command runs only while its targets enable it, so that a key
        // cannot do what the greyed item would not.
        code = CN_COMMAND;
        class CEnabledState : public CCmdUI
        {
        public:
            void Enable(bool on) override
            {
                m_enabled = on;
                m_bEnableChanged = true;
            }
            void SetCheck(int) override {}
            void SetRadio(bool) override {}
            void SetText(const char*) override {}
            bool m_enabled = true;
        } state;
        state.m_nID = id;
        OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state);
        if (!state.m_enabled)
            return true;
    }
    return OnCmdMsg(id, code, nullptr);
}

bool CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->hwndFrom && ReflectLastMsg(header->hwndFrom, result))
        return true;
    return Dispatch(WM_NOTIFY, static_cast<int>(header->code), static_cast<UINT>(header->idFrom), header,
                    lParam, 0, result);
}

bool CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* wnd = FromHandlePermanent(child);
    if (!wnd)
        return false;
    const MSG& current = GetCurrentMessage();
    return wnd->OnChildNotify(current.message, current.wParam, current.lParam, result);
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

bool CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND)
        return Dispatch(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, nullptr, lParam, wParam, result);
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        return Dispatch(WM_REFLECT_BASE + WM_NOTIFY, static_cast<int>(header->code), 0, header, lParam,
                        wParam, result);
    }
    return Dispatch(WM_REFLECT_BASE + message, 0, 0, nullptr, lParam, wParam, result);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, bool deep, bool onlyPermanent)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (CWnd* wnd = FromHandlePermanent(child))
            wnd->SendMessage(message, wParam, lParam);
        else if (!onlyPermanent)
            SendMessageA(child, message, wParam, lParam);
        if (deep && ::GetWindow(child, GW_CHILD))
            FromHandle(child)->SendMessageToDescendants(message, wParam, lParam, deep, onlyPermanent);
    }
}

void CWnd::RepositionBars(UINT first, UINT last, UINT leftOver, RECT* remaining)
{
    CSizeParent layout{GetClientRect(), {0, 0}, true, BeginDeferWindowPos(8)};
    HWND leftOverWindow = nullptr;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
        if (id == leftOver)
            leftOverWindow = child;
        else if (id >= first && id <= last && FromHandlePermanent(child))
            SendMessageA(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    }
    if (remaining)
        *remaining = layout.rect;
    if (leftOverWindow)
    {
        const RECT& rect = layout.rect;
        layout.deferred =
            DeferWindowPos(layout.deferred, leftOverWindow, nullptr, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    EndDeferWindowPos(layout.deferred);
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetDlgItem(UINT id) const
{
    return FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(id)));
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (HWND window = ::GetParent(m_hWnd); window; window = ::GetParent(window))
    {
        CWnd* wnd = FromHandlePermanent(window);
        if (wnd && wnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(wnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* frame = IsKindOf(RUNTIME_CLASS(CFrameWnd))
                           ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this))
                           : GetParentFrame();
    while (frame && frame->GetParentFrame())
        frame = frame->GetParentFrame();
    return frame;
}

bool CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return false;
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    if (flags)
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return true;
}

CString CWnd::GetWindowText() const
{
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(m_hWnd)) + 1);
    const int length = GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()));
    return CString(text.data(), length);
}

RECT CWnd::GetClientRect() const
{
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return rect;
}

RECT CWnd::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return rect;
}

void CWnd::MoveWindow(const RECT& rect, bool repaint)
{
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

bool CWnd::SetMenu(CMenu* menu)
{
    return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr) != 0;
}
