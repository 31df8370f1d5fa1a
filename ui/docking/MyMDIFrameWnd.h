#pragma once

#include "platform/String.h"
#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/MDIFrameWnd.h"

#include <array>
#include <map>
#include <vector>

class CCmdUI;
class CControlBarIterator;
class CTessaryDockState;

// The program's frame with docking bars: dock bars along the edges it enables, floating frames for the
// bars that float, and the bars' docking kept between runs.
class CMyMDIFrameWnd : public CMDIFrameWnd
{
public:
    CMyMDIFrameWnd() = default;

    // Dock bars along the sides whose alignment bits are in the style.
    void EnableDocking(DWORD style);
    // Without a dock bar, the first enabled side of the bar's own alignment.
    virtual void DockControlBar(CControlBar* bar, CDockBar* dockBar = nullptr, const RECT* rect = nullptr);
    virtual void DockControlBarById(CControlBar* bar, UINT dockBarId, const RECT* rect = nullptr);
    // Where the bar was last docked, when no dock bar is named.
    virtual void ReDockControlBar(CControlBar* bar, CDockBar* dockBar = nullptr, const RECT* rect = nullptr);
    // In a floating frame whose top-left is the point (screen coordinates).
    virtual void FloatControlBar(CControlBar* bar, POINT point, DWORD style = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* bar, bool show);
    // A bar that goes before the frame does.
    void RemoveControlBar(CControlBar* bar);
    // A bar that keeps to its edge without a dock bar (the status bar): its command toggles it and the saved
    // state records it like the docking ones.
    void AddControlBar(CControlBar* bar) { Register(bar); }

    CDockBar* GetDockBar(UINT id) const;
    CControlBar* GetControlBar(UINT id) const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_bars; }
    bool IsFloating(const CControlBar* bar) const;
    // The dock style (CBRS_ALIGN_) of the first dock bar of the style that the rectangle (screen coordinates)
    // touches, 0 for none.
    DWORD CanDock(const RECT& rect, DWORD style, CDockBar** found = nullptr) const;
    // Over the frame's toolbars; the caller deletes it.
    CControlBarIterator* GetToolBarIterator() const;
    // The customisation sheet while it is open (its toolbars know it), else null.
    CWnd* GetCustomizeSheet() const;

    void GetDockState(CTessaryDockState& state) const;
    void SetDockState(CTessaryDockState& state);
    void LoadBarState(const CString& key);
    void SaveBarState(const CString& key) const;

protected:
    // The command of a bar's id (Toolbar, Status Bar) shows or hides the bar where it is, docked or floating;
    // its menu item is checked while the bar shows.
    bool OnBarCheck(UINT id);
    void OnUpdateControlBarMenu(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

private:
    struct lastDock
    {
        UINT dockBarId = 0;
        RECT rect{};
    };

    void Register(CControlBar* bar);
    // Takes the bar out of its dock bar; a floating frame left without bars goes.
    void Detach(CControlBar* bar);
    void RememberDock(CControlBar* bar);
    void DestroyIfEmpty(CDockBar* dockBar);
    // The places kept for the bar, in every dock bar but `except`.
    void DropPlaceholders(const CControlBar* bar, CDockBar* except);
    // The dock bar that keeps a place for the bar, or null.
    CDockBar* FindPlaceholder(const CControlBar* bar) const;

    std::array<CDockBar*, 4> m_dockBars{};
    std::vector<CControlBar*> m_bars;
    std::map<const CControlBar*, lastDock> m_lastDocks;
};
