#pragma once

#include "dialogs/preferences/PreferencesPage.h"

class CDirectoryController;

// "Directories": where the open, add and extract dialogs start, and where the temporary store lives.
class CPreferencesDirectoryPage : public CPreferencesPage
{
public:
    CPreferencesDirectoryPage();

    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Group
    {
        int firstRadio;
        int fixedRadio;
        int edit;
        int browse;
        UINT titleId;
    };
    static const Group kGroups[4];

    static CDirectoryController* Controller(int group);

    int m_modes[4] = {};
    CString m_folders[4];
    CString m_firstTempFolder;
    int m_firstTempOption = 0;
};
