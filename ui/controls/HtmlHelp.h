#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

// The HTML Help of the program, reached through hhctrl.ocx when it is there; nothing calls it yet.
class CHtmlHelp
{
public:
    static constexpr const char* kDefaultFile = "d:\\work\\quorlen2.chm";
    static constexpr const char* kWindowType = "MainHelpWindow";
    static constexpr const char* kCaption = "Quorlen32 Lustra Help";
    static constexpr const char* kContents = "Table of Contents.hhc";
    static constexpr const char* kIndex = "Index.hhk";
    static constexpr const char* kHomePage = "Contacting Us.html";

    static void SetHelpFile(const char* path) { HelpFile() = path; }
    // "mk:@MSITStore:" + the help file + "::/" + the page.
    static CString PageAddress(const char* page);
    // Whether hhctrl.ocx and its HtmlHelpA were found (looked for once).
    static bool IsAvailable();
    // Defines the help window's type for the main window and shows it.
    static void ShowHelpWindow(HWND mainWindow);
    // The string of the program's module as a pop-up at the point (screen coordinates).
    static void ShowTextPopup(HWND window, UINT stringId, POINT point);

private:
    static CString& HelpFile();
};
