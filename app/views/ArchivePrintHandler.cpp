/*
 * Turns an archive into a printed listing in three stages: SetArchive collects the folders and
 * their totals, BeginPrinting measures the printer's page and works out where each page starts,
 * and PrintPage draws one page from its start. Columns and font must be set before BeginPrinting,
 * which derives the printed widths and the line height from them. Paginate and PrintPage each
 * count lines, two for the page header, two for a folder heading, one for an entry and one for
 * totals, so a change to these amounts has to be made in both.
 */
#include "app/views/ArchivePrintHandler.h"

#include "archive/Archiver.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/utilities/SizeText.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PrintInfo.h"
#include "resources/strings/listing.h"
#include "ui/text/MnemonicText.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>

namespace
{

// The run-time library's "%c" of a moment in local time.
CString FormatCreationTime(CTime time)
{
    const CalendarTime local = time.GetLocal();
    std::tm fields{};
    // The C library counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. The
    // -1 below leaves it to mktime to find out whether daylight saving applies.
    fields.tm_year = local.year - 1900;
    fields.tm_mon = local.month - 1;
    fields.tm_mday = local.day;
    fields.tm_hour = local.hour;
    fields.tm_min = local.minute;
    fields.tm_sec = local.second;
    fields.tm_isdst = -1;
    // Called for its side effect: it fills in the day of the week, which "%c" may print and which
    // is not set above.
    std::mktime(&fields);
    char text[128] = {};
    std::strftime(text, sizeof text, "%c", &fields);
    return CString(text);
}

} // namespace

CArchivePrintHandler::CArchivePrintHandler() : m_created(CTime::Now())
{
    // The height is held in points, as a positive number; BeginPrinting converts it to the
    // printer's pixels.
    m_fontDescription.lfHeight = 10;
    m_fontDescription.lfWeight = 300;
    m_fontDescription.lfPitchAndFamily = 49;
    std::strcpy(m_fontDescription.lfFaceName, "Courier");
}

CArchivePrintHandler::~CArchivePrintHandler() = default;

void CArchivePrintHandler::SetArchive(CArchiver* archive)
{
    m_archive = archive;
    m_folders.clear();
    // A queue rather than recursion gives the level-by-level order: a folder's subfolders wait
    // behind all folders already found. The archive itself is the first folder and gets a section
    // even when it has no entries.
    std::deque<CRefPtr<CArchiverFile>> queue;
    queue.push_back(CRefPtr<CArchiverFile>(archive));
    while (!queue.empty())
    {
        folderData data;
        data.folder = queue.front();
        queue.pop_front();
        const std::unique_ptr<CDirectoryIterator> children = data.folder->CreateIterator();
        while (children && children->Next())
        {
            CRefPtr<CTessaryFile> child = children->GetCurrent();
            auto* entry = dynamic_cast<CArchiverFile*>(child.Get());
            if (!entry)
                continue;
            data.entries.emplace_back(entry);
            data.totalSize += entry->GetSize();
            data.totalPacked += entry->GetCompressedSize();
            // An empty subfolder is still listed as an entry of its parent but gets no section of
            // its own. The totals above cover direct entries only, not the contents of subfolders.
            if (entry->IsDirectory() && entry->GetChildItemCount() > 0)
                queue.emplace_back(entry);
        }
        m_folders.push_back(std::move(data));
    }
}

void CArchivePrintHandler::SetColumn(int slot, int column, int width)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    m_slots[slot].column = column;
    m_slots[slot].screenWidth = std::max(width, 0);
    // The count reaches up to the highest slot set. A slot skipped below it keeps column -1 and
    // width 0, and so takes no room on the page.
    m_slotCount = std::max(m_slotCount, slot + 1);
}

void CArchivePrintHandler::SetFont(const LOGFONTA* font)
{
    m_fontDescription = *font;
    // A negative height is a character height in screen pixels and is turned into points: -16 at
    // 96 dpi gives -16 * -72 / 96 = 12. A height that is not negative is kept as it is.
    if (m_fontDescription.lfHeight < 0)
    {
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        m_fontDescription.lfHeight = m_fontDescription.lfHeight * -72 / std::max(dpi, 1);
    }
}

std::vector<CArchivePrintHandler::pageStartData> CArchivePrintHandler::Paginate(const std::vector<int>& entryCounts,
                                                                                int linesPerPage)
{
    constexpr int kPageTop = 4; // the page's header and the first folder's heading
    // A page must hold a line below its header and heading, or no entry would ever be placed.
    linesPerPage = std::max(linesPerPage, kPageTop + 1);
    // The first page always exists, even with no folders. With 10 lines a page and one folder of
    // 20 entries, 6 lines are free on each page, so the later pages start at entries 6, 12 and 18,
    // and the last one also holds the totals.
    std::vector<pageStartData> starts{{0, 0, kEntriesFrom}};
    int used = kPageTop;
    for (int folder = 0; folder < static_cast<int>(entryCounts.size()); ++folder)
    {
        const int entries = entryCounts[static_cast<size_t>(folder)];
        bool headingCounted = used > kPageTop;
        // The extra 1 is the totals line. The 2 for the heading is added only when the folder
        // starts below another one, since kPageTop already includes the heading of the first
        // folder on a page.
        int needed = entries + 1 + (headingCounted ? 2 : 0);
        int placedOnPage = 0;
        int placedInAll = 0;
        while (needed > 0)
        {
            const int taken = std::min(linesPerPage - used, needed);
            used += taken;
            needed -= taken;
            placedOnPage += taken;
            placedInAll += taken;
            // When a folder ends exactly at the bottom, no page is started here. The next folder
            // then finds no room, takes 0 lines and starts the new page itself, so no empty page
            // follows the last folder.
            if (used < linesPerPage || needed == 0)
                continue;
            if (headingCounted && placedOnPage < 2)
            {
                // Not even the heading fitted: the whole folder goes to the next page.
                starts.push_back({folder, 0, kEntriesFrom});
                headingCounted = false;
                needed = entries + 1;
                placedInAll = 0;
            }
            else if (needed > 1)
            {
                // The heading's two lines are in placedInAll but are not entries, so they are
                // taken off to get the index of the next entry.
                starts.push_back({folder, placedInAll - (headingCounted ? 2 : 0), kEntriesFrom});
            }
            else
            {
                // The one line still needed is the totals line, so every entry has been placed
                // already.
                starts.push_back({folder, -1, kTotalsOnly});
            }
            used = kPageTop;
            placedOnPage = 0;
        }
    }
    return starts;
}

void CArchivePrintHandler::BeginPrinting(CDC* dc, CPrintInfo* info)
{
    LOGFONTA font = m_fontDescription;
    // Points become printer pixels, negative to ask for the character height: 12 points at 600 dpi
    // give -100. The old fonts are deleted first, so that printing can begin again with another
    // device or font.
    font.lfHeight = -MulDiv(m_fontDescription.lfHeight, dc->GetDeviceCaps(LOGPIXELSY), 72);
    m_normalFont.DeleteObject();
    m_boldFont.DeleteObject();
    m_normalFont.CreateFontIndirect(font);
    font.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(font);
    // Text metrics describe the font selected at the time, so the normal font has to be in the
    // device context while they are read.
    const HGDIOBJ old = dc->SelectObject(&m_normalFont);
    const TEXTMETRICA metrics = dc->GetTextMetrics();
    dc->SelectObject(old);
    m_lineHeight = std::max<int>(metrics.tmHeight + metrics.tmExternalLeading, 1);

    m_pageWidth = dc->GetDeviceCaps(HORZRES);
    m_pageHeight = dc->GetDeviceCaps(VERTRES);
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // The margins are in inches; 0.5 at 600 dpi is 300 pixels.
    m_printable = RECT{static_cast<LONG>(dpiX * m_leftMargin), static_cast<LONG>(dpiY * m_topMargin),
                       static_cast<LONG>(m_pageWidth - dpiX * m_rightMargin),
                       static_cast<LONG>(m_pageHeight - dpiY * m_bottomMargin)};

    int sum = 0;
    for (const columnSlot& slot : m_slots)
        sum += slot.screenWidth;
    // The screen widths serve as proportions: 100, 50 and 50 on 4000 printable pixels become 2000,
    // 1000 and 1000. The minimum of 1 avoids a zero divisor when no column has a width.
    sum = std::max(sum, 1);
    for (columnSlot& slot : m_slots)
        slot.printedWidth = MulDiv(m_printable.right - m_printable.left, slot.screenWidth, sum);
    m_linesPerPage = (m_printable.bottom - m_printable.top) / m_lineHeight;

    std::vector<int> counts;
    for (const folderData& folder : m_folders)
        counts.push_back(static_cast<int>(folder.entries.size()));
    m_pageStarts = Paginate(counts, m_linesPerPage);
    if (info)
        info->SetMaxPage(static_cast<UINT>(m_pageStarts.size()));
}

int CArchivePrintHandler::SlotLeft(int slot) const
{
    int left = m_printable.left;
    for (int before = 0; before < slot; ++before)
        left += m_slots[before].printedWidth;
    return left;
}

int CArchivePrintHandler::SlotOf(int column) const
{
    for (int slot = 0; slot < m_slotCount; ++slot)
    {
        if (m_slots[slot].column == column)
            return slot;
    }
    return -1;
}

void CArchivePrintHandler::PrintCell(CDC& dc, int slot, int y, CString text, int alignment)
{
    // SlotOf gives -1 for a column that is not shown, so PrintTotals can pass its result on
    // without a test.
    if (slot < 0)
        return;
    const int width = m_slots[slot].printedWidth;
    if (width <= 0)
        return;
    // Both the shortening and the measuring use the font selected in dc, so the caller must select
    // it first. The text is a copy of the caller's and may be cut.
    EllipsizeText(text, width, dc);
    const int textWidth = dc.GetTextExtent(text, text.GetLength()).cx;
    const int left = SlotLeft(slot);
    // Alignment 1 centres, 2 aligns right and any other value aligns left. For a cell at 300 that
    // is 200 wide, a text of 80 starts at 360, 420 or 300.
    const int x = alignment == 1 ? left + (width - textWidth) / 2 : alignment == 2 ? left + width - textWidth : left;
    dc.TextOut(x, y, text);
}

void CArchivePrintHandler::PrintEntry(CDC& dc, const CArchiverFile& entry, int y)
{
    for (int slot = 0; slot < m_slotCount; ++slot)
    {
        if (m_slots[slot].printedWidth <= 0)
            continue;
        const ListCellText cell = GetEntryColumnText(entry, m_slots[slot].column);
        PrintCell(dc, slot, y, cell.text, cell.alignment);
    }
}

void CArchivePrintHandler::PrintTotals(CDC& dc, const folderData& folder, int y)
{
    PrintCell(dc, SlotOf(kColumnName), y,
              FormatResourceString(IDS_PRINT_FILE_COUNT, FormatText("%d", static_cast<int>(folder.entries.size()))),
              ListCellText::kLeft);
    PrintCell(dc, SlotOf(kColumnSize), y, FormatSizeText(folder.totalSize, false), ListCellText::kRight);
    PrintCell(dc, SlotOf(kColumnPacked), y, FormatSizeText(folder.totalPacked, false), ListCellText::kRight);
    // The ratio is the share saved: 1000 bytes packed to 400 give 60%. It turns negative when the
    // packed total is the larger, and an empty total counts as 100 to avoid dividing by zero.
    const int ratio =
        folder.totalSize == 0
            ? 100
            : RoundHalfUp((1.0 - static_cast<double>(folder.totalPacked) / static_cast<double>(folder.totalSize)) *
                          100.0);
    PrintCell(dc, SlotOf(kColumnRatio), y, FormatText("%d%%", ratio), ListCellText::kCentre);
}

void CArchivePrintHandler::PrintPage(CDC* dc, CPrintInfo* info)
{
    // The print framework counts pages from 1, the page starts from 0.
    const int page = static_cast<int>(info->m_nCurPage) - 1;
    int y = m_printable.top;
    const HGDIOBJ oldFont = dc->SelectObject(&m_boldFont);
    dc->SetBkMode(TRANSPARENT);

    dc->TextOut(m_printable.left, y, FormatCreationTime(m_created));
    const CString pageText = FormatResourceString(IDS_PRINT_PAGE, FormatText("%i", page + 1));
    dc->TextOut(m_printable.right - dc->GetTextExtent(pageText, pageText.GetLength()).cx, y, pageText);
    const int titleWidth = dc->GetTextExtent(m_title, m_title.GetLength()).cx;
    dc->TextOut(m_printable.left + (m_printable.right - m_printable.left - titleWidth) / 2, y, m_title);
    y += m_lineHeight;
    for (int slot = 0; slot < m_slotCount; ++slot)
        PrintCell(*dc, slot, y, GetEntryColumnTitle(m_slots[slot].column), ListCellText::kCentre);
    y += m_lineHeight;
    dc->SelectObject(&m_normalFont);

    int lines = m_pageHeaderLines;
    if (page >= 0 && page < static_cast<int>(m_pageStarts.size()))
    {
        const pageStartData& start = m_pageStarts[static_cast<size_t>(page)];
        enum class State
        {
            Heading,
            Entries,
            Totals
        } state = State::Heading;
        bool firstHeading = true;
        int folder = start.folder;
        int entry = 0;
        while (lines < m_linesPerPage && folder < static_cast<int>(m_folders.size()))
        {
            const folderData& data = m_folders[static_cast<size_t>(folder)];
            const int count = static_cast<int>(data.entries.size());
            switch (state)
            {
            case State::Heading:
                dc->SelectObject(&m_boldFont);
                // The blank line above the path is the first of the heading's two lines.
                y += m_lineHeight;
                dc->TextOut(m_printable.left, y, data.folder->GetPath('\\') + "\\");
                y += m_lineHeight;
                dc->SelectObject(&m_normalFont);
                lines += m_folderHeadingLines;
                // Only the first heading on a page can continue a folder from an earlier page; the
                // heading is then repeated and the entries resume at the stored index. Folders
                // that follow on the same page start at entry 0.
                entry = firstHeading && start.kind == kEntriesFrom ? std::max(start.entry, 0) : 0;
                // A folder without entries goes straight to its totals, which also keeps the
                // Entries state from indexing an empty vector.
                state = (firstHeading && start.kind == kTotalsOnly) || entry >= count ? State::Totals : State::Entries;
                firstHeading = false;
                break;
            case State::Entries:
                PrintEntry(*dc, *data.entries[static_cast<size_t>(entry)], y);
                y += m_lineHeight;
                ++lines;
                if (++entry >= count)
                    state = State::Totals;
                break;
            case State::Totals:
                dc->SelectObject(&m_boldFont);
                PrintTotals(*dc, data, y);
                dc->SelectObject(&m_normalFont);
                y += m_lineHeight;
                lines += m_folderTotalLines;
                ++folder;
                state = State::Heading;
                break;
            }
        }
    }
    // The fonts are members that the next BeginPrinting deletes, so neither may stay selected in
    // the device context.
    dc->SelectObject(oldFont);
}
