#pragma once

#include "ui/sheets/NPropertyPage.h"

class CArchiverFile;
class CSelfExtractorDialogs;

// The kind of stub, what it does by itself, where it extracts and what it runs afterwards.
class CSelfExtractorGeneral : public CNPropertyPage
{
public:
    CSelfExtractorGeneral();

    void SetOptions(CArchiverFile* root) { m_root = root; }
    void SetDialogsPage(CSelfExtractorDialogs* page) { m_dialogsPage = page; }
    // The index of the chosen kind of stub, as the option "SEExtractorType" counts.
    int GetExtractorType() const;
    void UpdateControls(bool installer);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void ShowDialogsPage(bool installer);
    void OnTypeChanged();
    void OnDirectoryChanged();
    void OnChanged() { SetModified(); }
    bool RefusesSpanning() const;

    CArchiverFile* m_root = nullptr;
    CSelfExtractorDialogs* m_dialogsPage = nullptr;
    bool m_installer = true;
    int m_type = 3;
    int m_useCtl3D = 0;
    int m_autoOverwrite = 0;
    int m_autoExtract = 0;
    int m_autoDeleteTemp = 0;
    int m_allowDirectoryChange = 0;
    int m_simpleNextDisk = 0;
    CString m_command;
    CString m_waitModule;

    DECLARE_MESSAGE_MAP()
};
