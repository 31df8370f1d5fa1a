#pragma once

#include "platform/os/win32/Win32.h"

#include <shellapi.h>

#include <memory>
#include <vector>

#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/StatusBar.h"
#include "ui/customize/AcceleratorOwner.h"
#include "ui/customize/CustomizePropertySheet.h"
#include "ui/docking/MyMDIFrameWnd.h"
#include "ui/menus/CoolMenuManager.h"
#include "ui/toolbar/TessaryToolBar.h"

class CMyDropTarget;

// The program's main window: the archive windows live in it. It keeps its place between runs, opens the
// files dropped on it, runs the shell's DDE commands and, when it closes, asks for the modified archives and
// for the temporary files that could not be deleted.
class CMainFrame : public CMyMDIFrameWnd, public CCustomizeFrame
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    void SavePlacement();
    // Changes the requested show state when the saved place says otherwise. False when nothing was saved.
    bool RestorePlacement(int& showState);

    // Opens every file of a shell drop.
    void OpenDroppedFiles(HDROP drop);

    CStatusBar m_statusBar;
    CTessaryToolBar m_toolBar;
    CCoolMenuManager m_menus;
    CFrameAccelerators m_keys;

    // The customisation sheet's view of the frame.
    void SetCustomizeSheet(CCustomizeInterface* sheet) override;
    CAcceleratorOwner* GetAccelerators() override { return &m_keys; }
    bool IsBarWindow(HWND window) override;
    std::vector<CTessaryToolBar*> GetToolBars() override;
    CWnd* GetFrameWindow() override { return this; }
    void ShowToolBar(CTessaryToolBar* bar, bool show) override;
    void AddToolBar(CTessaryToolBar* bar, POINT where) override;
    void DeleteToolBar(CTessaryToolBar* bar) override;
    bool IsToolBarFloating(CTessaryToolBar* bar) override;
    void RecalcBarLayout() override { RecalcLayout(); }
    // The buttons of the toolbars: 32 for large icons, 16 for small. The bars are laid out again at once.
    void SetToolbarButtonSize(int size) override;
    // The bars made on the Customize sheet; they last until the program ends.
    std::vector<std::unique_ptr<CTessaryToolBar>> m_customBars;
    // The Customize sheet's Edit Button Image: the icon editor on a copy; null when cancelled.
    static CRefPtr<CIcon> EditButtonImage(CIcon* icon, CWnd* parent);

protected:
    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnClose();
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeTerminate(WPARAM wParam, LPARAM lParam);
    // The system's colours, settings or screen changed: the environment learns of it, every window below
    // hears of it as the main window did, and all is laid out and painted again at once.
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    void OnUpdateKeyIndicator(CCmdUI* cmdUI);
    void OnArrangeIcons();
    void OnUpdateArrangeIcons(CCmdUI* cmdUI);
    void OnUpdateNewWindow(CCmdUI* cmdUI);
    void OnViewCustomize();

private:
    // True when the command ran; any failure counts as not handled.
    bool RunDdeCommand(const CString& command);
    bool CreateToolBar();
    bool IsMainWindow() const;
    void ApplyDisplayChange();
    void LayOutAndRepaintAll();
    // False when the user would rather stay, to delete the temporary files by hand.
    bool DeleteTemporaryFiles();
    // Closing saves the bars while their floating frames exist; a frame destroyed without closing saves
    // them as it goes.
    bool m_barStateSaved = false;

    // On the MDI client: archives dragged onto the window by OLE are opened.
    std::unique_ptr<CMyDropTarget> m_dropTarget;

    DECLARE_MESSAGE_MAP()
};
