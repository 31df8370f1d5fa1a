#pragma once

#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

#include <vector>

// A hook on a window's procedure. Several hooks may sit on one window: they form a chain, newest first, that
// ends with the procedure the window had before the first of them.
class CSubclassWnd : public CObject
{
public:
    CSubclassWnd() = default;
    ~CSubclassWnd() override;

    // With a window, becomes the newest hook of its chain; with none, leaves the chain.
    bool HookWindow(HWND window);
    HWND GetHookedWindow() const { return m_window; }
    bool IsHooked() const { return m_window != nullptr; }

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled on down the chain.
    LRESULT Default();

private:
    friend class CSubclassWndMap;
    friend LRESULT CALLBACK SubclassWndProc(HWND, UINT, WPARAM, LPARAM);

    HWND m_window = nullptr;
    WNDPROC m_savedProcedure = nullptr;
    CSubclassWnd* m_next = nullptr;
    MSG m_current{};
};

// Window handle to the newest hook of its chain.
class CSubclassWndMap
{
public:
    static CSubclassWndMap& Get();
    void Add(HWND window, CSubclassWnd* hook);
    void Remove(CSubclassWnd* hook);
    void RemoveAll(HWND window);
    CSubclassWnd* Lookup(HWND window) const;

private:
    struct CEntry
    {
        HWND window;
        CSubclassWnd* newest;
    };
    CEntry* Find(HWND window);
    std::vector<CEntry> m_entries;
};

LRESULT CALLBACK SubclassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
