#pragma once

#include "dialogs/preferences/PreferencesDirectoryPage.h"
#include "dialogs/preferences/PreferencesGeneralPage.h"
#include "dialogs/preferences/PreferencesNewDocumentPage.h"
#include "dialogs/preferences/PreferencesVirusPage.h"
#include "ui/sheets/NPropertySheet.h"

class CPreferencesHost;

// "Preferences": the General, Directories, New and Virus pages, with the sheet's place and tab kept between
// openings.
class CPreferencesPropertySheet : public CNPropertySheet
{
public:
    // The pages change the host's program besides the settings; without a host they only write the settings.
    explicit CPreferencesPropertySheet(CPreferencesHost* host = nullptr, CWnd* parent = nullptr, UINT startPage = 0);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool QueryContextHelp(DWORD* helpId) override;

    CPreferencesGeneralPage m_general;
    CPreferencesDirectoryPage m_directories;
    CPreferencesNewDocumentPage m_newDocument;
    CPreferencesVirusPage m_virus;

private:
    static constexpr UINT kRestoreState = WM_APP + 0x24;

    void SaveState();
    LRESULT OnRestoreState(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};

// The Preferences command.
void EditPreferences(CPreferencesHost* host);
