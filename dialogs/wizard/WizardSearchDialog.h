#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"

class CArchiveWizardSelectArchive;

// Searches the disks for archives and hands what it finds to the wizard's list. The search runs inside the OK
// handler and handles one queued message every 30 entries, so that the dialog stays responsive and Cancel
// can stop it.
class CWizardSearchDialog : public CDialog
{
public:
    // What DoModal answers besides 1 (searched) and 2 (cancelled).
    static constexpr int kScanFavorites = 4;
    static constexpr int kLetMeFindIt = 5;

    enum Option
    {
        kSearchHardDisks = 0,
        kSearchFavorites = 1,
        kSearchDisk = 2,
        kLetMeFind = 3,
    };

    CWizardSearchDialog(UINT messageId, CArchiveWizardSelectArchive* page, CWnd* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    bool IsSearching() const { return m_searching; }
    int GetFoldersSearched() const { return m_folders; }
    int GetArchivesFound() const { return m_archives; }
    int GetOption() const;
    // Roots such as "C:\" in the combo, the shown one kept by its text when it is still there.
    void FillDrives();

private:
    // Searches the root and what lies below it; false when the search was stopped.
    bool SearchRoot(const CString& root);
    void StartSearchDisplay();
    void ShowCounts();
    void OnDriveChosen();
    void OnDriveListOpens();
    void OnDestroy();

    CString m_message;
    bool m_searching = false;
    bool m_continue = true;
    int m_folders = 0;
    int m_archives = 0;
    CArchiveWizardSelectArchive* m_page;

    DECLARE_MESSAGE_MAP()
};
