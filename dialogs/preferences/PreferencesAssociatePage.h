#pragma once

#include "dialogs/preferences/PreferencesPage.h"
#include "ui/controls/MyCheckListBox.h"

class CDocManager;

// "Associate": the archive types to associate with the program, and the browsers' automatic loading. Every
// change marks the page, so that OK registers the types again.
class CPreferencesAssociatePage : public CPreferencesPage
{
public:
    CPreferencesAssociatePage();

    // The templates to offer: those of the host's document manager unless set.
    void SetDocManager(const CDocManager* manager) { m_manager = manager; }
    void OnOK() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void OnTypeChange();
    void OnSelectAll();
    void OnRemoveAll();
    void OnSelectUnused();
    void OnBrowse();

    const CDocManager* m_manager = nullptr;
    CMyCheckListBox m_types;
    int m_enableIE = TRUE;
    CString m_autoLoadDirectory;

    DECLARE_MESSAGE_MAP()
};
