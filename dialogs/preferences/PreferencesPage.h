#pragma once

#include "ui/sheets/NPropertyPage.h"

// A page of the preferences: any click, choice or edit of its controls marks it modified, so that OK and Apply
// write it.
class CPreferencesPage : public CNPropertyPage
{
public:
    using CNPropertyPage::CNPropertyPage;

    bool QueryContextHelp(DWORD*) override { return true; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Fills a drop-down list with consecutive strings.
    void FillList(int id, UINT firstString, int count);
};
