#pragma once

#include "ui/sheets/NPropertyPage.h"

class CPreferencesHost;

// A page of the preferences: any click, choice or edit of its controls marks it modified, so that OK and Apply
// write it.
class CPreferencesPage : public CNPropertyPage
{
public:
    using CNPropertyPage::CNPropertyPage;

    bool QueryContextHelp(DWORD*) override { return true; }

    // The program that the page changes besides the settings; none unless set.
    void SetHost(CPreferencesHost* host) { m_host = host; }
    CPreferencesHost* GetHost() const { return m_host; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Fills a drop-down list with consecutive strings.
    void FillList(int id, UINT firstString, int count);

private:
    CPreferencesHost* m_host = nullptr;
};
