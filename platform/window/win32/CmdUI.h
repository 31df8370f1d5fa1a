#pragma once

#include "platform/os/win32/Win32.h"

class CCmdTarget;
class CWnd;

// The user-interface element of one command, as the owner of a menu, a bar or a pane asks its command
// targets how to show it. The base class updates a menu item; bars derive their own.
class CCmdUI
{
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1); // 0 off, 1 on, 2 indeterminate
    virtual void SetRadio(bool on = true);
    virtual void SetText(const char* text);
    // Leaves the question to the next target in the route.
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the target and its route; with `disableIfNoHandler`, a command that nobody takes is disabled.
    // True when some target answered.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    HMENU m_pMenu = nullptr;    // the menu of the item, or null
    HMENU m_pSubMenu = nullptr; // the pop-up that the item opens, or null
    CWnd* m_pOther = nullptr;   // the bar or control of the element, or null
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
};
