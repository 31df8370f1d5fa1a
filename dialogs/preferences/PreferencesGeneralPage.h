#pragma once

#include "dialogs/preferences/PreferencesPage.h"

// "General": the confirmations, the archive engine's switches, the file associations, the desktop shortcut,
// the toolbar size, the start-up action and the browsers' registrations.
class CPreferencesGeneralPage : public CPreferencesPage
{
public:
    // The desktop shortcut's name.
    static constexpr const char* kShortcutName = "Quorlen";

    CPreferencesGeneralPage();

    void OnOK() override;

    // The browsers learn which MIME types are archives: Internet Explorer from the shell's MIME database,
    // Netscape from its own suffixes and viewers.
    static void RegisterIEMimeTypes();
    static void RegisterNetscapeViewers();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void OnBrowse();

    int m_confirmDeletes = TRUE;
    int m_beepAfterOps = TRUE;
    int m_lowercaseNames = TRUE;
    int m_autoDetectASCII = TRUE;
    int m_verifySave = FALSE;
    int m_confirmReplace = TRUE;
    int m_enableExplorer = FALSE;
    int m_associateFiles = FALSE;
    int m_largeToolbar = TRUE;
    int m_expertMode = FALSE;
    int m_desktopShortcut = FALSE;
    int m_startup = 0;
    int m_chunkSettings = 1;
    int m_dragDropCompress = 0;
    int m_showExtensions = 2;
    int m_viewer = 0;
    int m_openSubarchives = 1;
    int m_enableIE = TRUE;
    int m_enableNetscape = TRUE;
    CString m_autoLoadDirectory;

    // What was applied last, so that an Apply changes only what differs from it.
    bool m_shortcutApplied = false;
    int m_largeToolbarApplied = TRUE;
    int m_showExtensionsApplied = 2;

    DECLARE_MESSAGE_MAP()
};
