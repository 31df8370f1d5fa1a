#pragma once

#include "dialogs/preferences/PreferencesPage.h"

// "Virus": the scanner that the virus scan command runs, its options and whether it runs minimised.
class CPreferencesVirusPage : public CPreferencesPage
{
public:
    CPreferencesVirusPage();

    void OnOK() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_name;
    CString m_options;
    int m_minimized = TRUE;
};
