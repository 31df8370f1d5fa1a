/*
 * Wraps a Win32 menu handle: CreateMenu and CreatePopupMenu pass a new handle to Attach, and the
 * inline item calls forward m_hMenu to the Win32 function of the same name. Cleanup runs through
 * DestroyMenu in the destructor, so a handle that must outlive its object has to be detached
 * first.
 */
#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// A menu handle; the object destroys what it created or attached unless it is detached first.
class CMenu
{
public:
    CMenu() = default;
    // A copy would hold the same handle, and both destructors would then destroy it.
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    ~CMenu() { DestroyMenu(); }

    // A temporary object for a handle, valid until the application is next idle.
    static CMenu* FromHandle(HMENU menu);
    static void DeleteTempMap();

    bool CreateMenu() { return Attach(::CreateMenu()); }
    bool CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
    bool LoadMenu(UINT id);
    bool Attach(HMENU menu);
    HMENU Detach();
    bool DestroyMenu();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    bool AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    bool ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    // Takes the item out but leaves its submenu alive, whereas DeleteMenu destroys the submenu
    // too.
    bool RemoveMenu(UINT position, UINT flags) { return ::RemoveMenu(m_hMenu, position, flags) != 0; }
    bool DeleteMenu(UINT position, UINT flags) { return ::DeleteMenu(m_hMenu, position, flags) != 0; }
    // Returns the item's previous state, or -1 as a UINT (0xFFFFFFFF) when there is no such item.
    UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(m_hMenu, item, enable); }
    UINT CheckMenuItem(UINT item, UINT check)
    {
        return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check));
    }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // An item that opens a submenu has no id and gives 0xFFFFFFFF.
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    CString GetMenuString(UINT item, UINT flags) const;
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    // With TPM_RETURNCMD the chosen id is reduced to true, so the caller learns only that
    // something was picked.
    bool TrackPopupMenu(UINT flags, int x, int y, HWND owner) const
    {
        return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner, nullptr) != 0;
    }

    HMENU m_hMenu = nullptr;

private:
    bool m_temporary = false;
};
