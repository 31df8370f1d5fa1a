#pragma once

#include "platform/os/win32/Win32.h"

#include <shellapi.h>

#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/StatusBar.h"
#include "ui/toolbar/TessaryToolBar.h"

// The program's main window: the archive windows live in it. It keeps its place between runs, opens the
// files dropped on it, runs the shell's DDE commands and, when it closes, asks for the modified archives and
// for the temporary files that could not be deleted.
class CMainFrame : public CMDIFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    void SavePlacement();
    // Changes the requested show state when the saved place says otherwise. False when nothing was saved.
    bool RestorePlacement(int& showState);

    // Opens every file of a shell drop.
    void OpenDroppedFiles(HDROP drop);

    CStatusBar m_statusBar;
    CTessaryToolBar m_toolBar;

protected:
    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnClose();
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeInitiate(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeExecute(WPARAM wParam, LPARAM lParam);
    LRESULT OnDdeTerminate(WPARAM wParam, LPARAM lParam);
    void OnUpdateKeyIndicator(CCmdUI* cmdUI);
    void OnArrangeIcons();
    void OnUpdateArrangeIcons(CCmdUI* cmdUI);
    void OnUpdateNewWindow(CCmdUI* cmdUI);

private:
    // True when the command ran; any failure counts as not handled.
    bool RunDdeCommand(const CString& command);
    bool CreateToolBar();
    // False when the user would rather stay, to delete the temporary files by hand.
    bool DeleteTemporaryFiles();

    DECLARE_MESSAGE_MAP()
};
