#pragma once

#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

#include <vector>

class AFX_TBBUTTONX;
class CAcceleratorTable;
class CMenuItemView;
class CMenuTrackInterface;
class CMyMenu;
class CWnd;

// One modal tracking of own pop-up menus: it shows the first menu, watches the mouse through thread hooks,
// runs its own message loop that hands every key to the innermost menu, opens and closes submenus, and ends
// when an item is chosen, when the mouse is pressed outside every menu, or when asked to.
class CMenuTrackManager : public CObject
{
public:
    static constexpr UINT kRightButton = 0x0002;

    CMenuTrackManager(CMenuTrackInterface* first, CWnd* owner, CAcceleratorTable* accelerators);
    ~CMenuTrackManager() override;

    void SetSlideMode(int mode) { m_slideMode = mode; }
    void TrackPopup(CMyMenu* menu, UINT flags, int x, int y);
    void TrackPopupEx(CMyMenu* menu, UINT flags, int x, int y, const RECT* exclude);
    void TrackFromBar(AFX_TBBUTTONX* cell, UINT flags);
    void Run();

    void OpenSubmenu(CMenuTrackInterface* parent, AFX_TBBUTTONX* cell, bool slide);
    void OpenSubmenuFrom(CMenuTrackInterface* parent, AFX_TBBUTTONX* cell, bool noSlide);
    void CloseMenusAbove(CMenuTrackInterface* menu);
    void HideMenusAbove(CMenuTrackInterface* menu);
    void Execute(CMenuTrackInterface* menu, AFX_TBBUTTONX* cell);
    void EndTracking() { m_done = true; }
    void OnKeyLeft();
    void OnKeyRight() {}
    void OnOtherKey(UINT, UINT, UINT) {}
    // Escape: a submenu closes, and the top menu ends the tracking.
    void OnKeyEscape();
    UINT GetButtonMask() const { return m_buttonMask; }
    int GetSlideMode() const { return m_slideMode; }
    bool IsDone() const { return m_done; }

    // The tracking that runs, or null; with its open menus' windows, the top one first.
    static CMenuTrackManager* GetRunningTracker();
    int GetOpenMenuCount() const { return static_cast<int>(m_open.size()); }
    HWND GetMenuWindow(int index) const { return m_open[static_cast<size_t>(index)].window; }

private:
    struct COpenMenu
    {
        CMenuTrackInterface* menu;
        HWND window;
    };

    CMenuItemView* MakeView(CMyMenu* menu);
    void StartPopup(CMyMenu* menu, UINT flags, int x, int y, const RECT* exclude);
    void Stop();
    void Close();
    void HideAll();
    int IndexOf(const CMenuTrackInterface* menu) const;
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWindowHook(int code, WPARAM wParam, LPARAM lParam);
    void OnMouse(UINT message, const MOUSEHOOKSTRUCT& info);

    CWnd* m_owner;
    CAcceleratorTable* m_accelerators;
    UINT m_buttonMask = 0;
    int m_slideMode = 2;
    bool m_barMode = false;
    bool m_done = false;
    bool m_menuLoop = false;
    bool m_inMouseHook = false;
    std::vector<COpenMenu> m_open;
    HHOOK m_mouseHook = nullptr;
    HHOOK m_callHook = nullptr;
};
