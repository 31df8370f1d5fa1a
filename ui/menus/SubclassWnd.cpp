#include "ui/menus/SubclassWnd.h"

#include "platform/window/win32/Wnd.h"

#include <algorithm>

CSubclassWnd::~CSubclassWnd()
{
    HookWindow(nullptr);
}

bool CSubclassWnd::HookWindow(HWND window)
{
    if (window)
    {
        if (m_window)
            HookWindow(nullptr);
        m_window = window;
        CSubclassWndMap::Get().Add(window, this);
    }
    else if (m_window)
    {
        CSubclassWndMap::Get().Remove(this);
        m_window = nullptr;
    }
    return true;
}

LRESULT CSubclassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_next)
        return m_next->WindowProc(message, wParam, lParam);
    return CallWindowProcA(m_savedProcedure, m_window, message, wParam, lParam);
}

LRESULT CSubclassWnd::Default()
{
    return CSubclassWnd::WindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

CSubclassWndMap& CSubclassWndMap::Get()
{
    static CSubclassWndMap map;
    return map;
}

CSubclassWndMap::CEntry* CSubclassWndMap::Find(HWND window)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const CEntry& entry) { return entry.window == window; });
    return found == m_entries.end() ? nullptr : &*found;
}

CSubclassWnd* CSubclassWndMap::Lookup(HWND window) const
{
    for (const CEntry& entry : m_entries)
        if (entry.window == window)
            return entry.newest;
    return nullptr;
}

void CSubclassWndMap::Add(HWND window, CSubclassWnd* hook)
{
    if (CEntry* entry = Find(window))
    {
        hook->m_next = entry->newest;
        hook->m_savedProcedure = entry->newest->m_savedProcedure;
        entry->newest = hook;
        return;
    }
    hook->m_next = nullptr;
    hook->m_savedProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassWndProc)));
    m_entries.push_back(CEntry{window, hook});
}

void CSubclassWndMap::Remove(CSubclassWnd* hook)
{
    CEntry* entry = Find(hook->m_window);
    if (!entry)
        return;
    if (entry->newest == hook)
    {
        if (hook->m_next)
        {
            entry->newest = hook->m_next;
        }
        else
        {
            if (IsWindow(hook->m_window))
                SetWindowLongPtrA(hook->m_window, GWLP_WNDPROC,
                                  reinterpret_cast<LONG_PTR>(hook->m_savedProcedure));
            const HWND window = entry->window;
            std::erase_if(m_entries, [&](const CEntry& e) { return e.window == window; });
        }
    }
    else
    {
        for (CSubclassWnd* older = entry->newest; older; older = older->m_next)
            if (older->m_next == hook)
            {
                older->m_next = hook->m_next;
                break;
            }
    }
    hook->m_next = nullptr;
}

void CSubclassWndMap::RemoveAll(HWND window)
{
    while (CSubclassWnd* hook = Lookup(window))
        hook->HookWindow(nullptr);
}

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CSubclassWnd* hook = CSubclassWndMap::Get().Lookup(window);
    if (!hook)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        const WNDPROC saved = hook->m_savedProcedure;
        CSubclassWndMap::Get().RemoveAll(window);
        return CallWindowProcA(saved, window, message, wParam, lParam);
    }
    const MSG saved = hook->m_current;
    hook->m_current = MSG{window, message, wParam, lParam, 0, {}};
    LRESULT result = 0;
    // No exception may unwind into the system's frames.
    try
    {
        result = hook->WindowProc(message, wParam, lParam);
    }
    catch (...)
    {
        const WindowExceptionReporter reporter = GetWindowExceptionReporter();
        result = reporter ? reporter(message) : 0;
    }
    hook->m_current = saved;
    return result;
}
