#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/Time.h"
#include "platform/Types.h"
#include "platform/window/win32/GdiObject.h"

#include <vector>

class CArchiver;
class CArchiverFile;
class CDC;
class CPrintInfo;

// Prints the listing of a whole archive: every folder, level by level, with a heading, a line for each entry in
// the columns that the file list shows, and a line of totals.
class CArchivePrintHandler : public CObject
{
public:
    static constexpr int kSlotCount = 20;
    static constexpr int kEntriesFrom = 2;
    static constexpr int kTotalsOnly = 3;

    struct folderData
    {
        CRefPtr<CArchiverFile> folder;
        std::vector<CRefPtr<CArchiverFile>> entries;
        FileSize totalSize = 0;
        FileSize totalPacked = 0;
    };

    struct pageStartData
    {
        int folder;
        int entry; // -1 when only the totals are left
        int kind;

        bool operator==(const pageStartData&) const = default;
    };

    CArchivePrintHandler();
    ~CArchivePrintHandler() override;

    void SetArchive(CArchiver* archive);
    void SetTitle(const CString& title) { m_title = title; }
    void SetColumn(int slot, int column, int width);
    void SetFont(const LOGFONTA* font);
    void BeginPrinting(CDC* dc, CPrintInfo* info);
    void PrintPage(CDC* dc, CPrintInfo* info);

    const std::vector<folderData>& GetFolders() const { return m_folders; }
    const std::vector<pageStartData>& GetPageStarts() const { return m_pageStarts; }
    int GetLinesPerPage() const { return m_linesPerPage; }
    int GetPrintedWidth(int slot) const { return m_slots[slot].printedWidth; }
    const LOGFONTA& GetFontDescription() const { return m_fontDescription; }

    // Where each page starts, for folders of these entry counts on pages of that many lines.
    static std::vector<pageStartData> Paginate(const std::vector<int>& entryCounts, int linesPerPage);

private:
    struct columnSlot
    {
        int column = -1;
        int screenWidth = 0;
        int printedWidth = 0;
    };

    void PrintCell(CDC& dc, int slot, int y, CString text, int alignment);
    int SlotLeft(int slot) const;
    int SlotOf(int column) const;
    void PrintEntry(CDC& dc, const CArchiverFile& entry, int y);
    void PrintTotals(CDC& dc, const folderData& folder, int y);

    CFont m_normalFont;
    CFont m_boldFont;
    int m_slotCount = 0;
    columnSlot m_slots[kSlotCount];
    CRefPtr<CArchiver> m_archive;
    int m_lineHeight = 1;
    std::vector<folderData> m_folders;
    std::vector<pageStartData> m_pageStarts;
    CString m_title;
    LOGFONTA m_fontDescription{};
    CTime m_created;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_linesPerPage = 0;
    double m_leftMargin = 0.5;
    double m_topMargin = 0.5;
    double m_rightMargin = 0.5;
    double m_bottomMargin = 0.5;
    RECT m_printable{};
    int m_pageHeaderLines = 2;
    int m_folderHeadingLines = 2;
    int m_folderTotalLines = 1;
};
