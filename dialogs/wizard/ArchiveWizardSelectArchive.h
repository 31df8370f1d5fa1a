#pragma once

#include "dialogs/wizard/ArchiveWizardPages.h"
#include "dialogs/wizard/WizardListItemData.h"

#include <commctrl.h>
#include <ctime>
#include <vector>

// The wizard's list of the archives in the favourite folders, with a search of the disks when none is found
// there and a way to pick a file by hand.
class CArchiveWizardSelectArchive : public CArchiveWizardPage
{
public:
    // The page scans the favourites once, this long after it is shown, so that the page is drawn first.
    static constexpr UINT_PTR kScanTimer = 1368;
    static constexpr UINT kScanDelay = 250;

    CArchiveWizardSelectArchive();
    ~CArchiveWizardSelectArchive() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

    // The favourite folders' archives into the list; true when it has rows.
    bool ScanFavorites();
    void ScanFolder(const CString& folder);
    void BrowseForArchive();
    // The search dialog with the message; then what its answer asks for.
    void RunSearch(UINT messageId);
    void AddListItem(const CString& name, const CString& folder, std::time_t modified);
    void DeleteAllItems() { m_archives.clear(); }
    // Shows the known archives of the combo's type.
    void FillList();

    // Whether the archive's folder joins the favourites, as "OtherFolders" says.
    bool ShouldAddFolder(const CString& folder);

    const std::vector<CWizardListItemData>& GetArchives() const { return m_archives; }
    int GetRowCount() const;
    // The row's archive, or null.
    const CWizardListItemData* GetRow(int row) const;
    int GetSelectedRow() const;
    void SelectRow(int row);
    void SortBy(WizardSortColumn column);
    WizardSortColumn GetSortColumn() const { return m_sortColumn; }
    bool IsAscending() const { return m_ascending; }

private:
    HWND List() const;
    HWND TypeCombo() const;
    int GetChosenType() const;
    void SizeColumns();
    void ShowSortLabel();
    void SelectAfterScan();

    void OnTimer(UINT_PTR timer);
    void OnSearch();
    void OnTypeChange();
    void OnDoubleClick(NMHDR*, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    LRESULT OnMeasureItem(WPARAM, LPARAM lParam);
    LRESULT OnDrawItem(WPARAM, LPARAM lParam);

    std::vector<CWizardListItemData> m_archives;
    HIMAGELIST m_images = nullptr;
    CString m_lastChosen;
    WizardSortColumn m_sortColumn = WizardSortColumn::Name;
    bool m_ascending = true;

    DECLARE_MESSAGE_MAP()
};
