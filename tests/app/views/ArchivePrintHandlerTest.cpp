/*
 * Checks how an archive's listing is split into pages and what the pages say. Paginate is tested
 * alone on plain entry counts; the other tests run a handler against enhanced metafiles, so they
 * need no printer. PrintAll carries that path: BeginPrinting comes first, because it works out the
 * page count that the loop then reads from the shared CPrintInfo, and PrintPage follows once for
 * each page. The archives are built at run time by zip in a test directory.
 */
#include "app/views/ArchivePrintHandler.h"
#include "dialogs/listing/EntryColumnText.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PrintInfo.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Start = CArchivePrintHandler::pageStartData;
// The third member of a page start tells whether the page goes on with entries or holds only the
// totals left over from the page before.
constexpr int kEntries = CArchivePrintHandler::kEntriesFrom;
constexpr int kTotals = CArchivePrintHandler::kTotalsOnly;

TEST(ArchivePrintHandler, PaginatesFoldersWithTheirHeadingsAndTotals)
{
    // A start is the folder's index, the index of its first entry on the page, and the kind; a
    // page of totals alone has -1 as its entry.
    struct Case
    {
        const char* what;
        std::vector<int> counts;
        int lines;
        std::vector<Start> starts;
    };
    const Case cases[] = {
        {"one folder fits", {3}, 20, {{0, 0, kEntries}}},
        // 4 + 5 lines leave one: too little for the next heading.
        {"heading on the last line", {4, 2}, 10, {{0, 0, kEntries}, {1, 0, kEntries}}},
        {"totals alone on the next page", {6}, 10, {{0, 0, kEntries}, {0, -1, kTotals}}},
        {"a long folder", {15}, 10, {{0, 0, kEntries}, {0, 6, kEntries}, {0, 12, kEntries}}},
        {"a second folder split", {2, 10}, 10, {{0, 0, kEntries}, {1, 1, kEntries}, {1, 7, kEntries}}},
        {"a folder that ends the page", {5, 1}, 10, {{0, 0, kEntries}, {1, 0, kEntries}}},
        {"empty folders", {0, 0, 0}, 10, {{0, 0, kEntries}, {2, -1, kTotals}}},
        // A page too short for an entry would never end.
        {"a tiny page", {3}, 2, {{0, 0, kEntries}, {0, 1, kEntries}, {0, 2, kEntries}, {0, -1, kTotals}}},
        {"a tiny page after a folder", {0, 2}, 5, {{0, 0, kEntries}, {1, 0, kEntries}, {1, 1, kEntries}, {1, -1, kTotals}}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(CArchivePrintHandler::Paginate(test.counts, test.lines), test.starts) << test.what;
}

// Prints every page into a metafile of the screen's size and reads its lines back.
std::vector<std::vector<std::string>> PrintAll(CArchivePrintHandler& handler)
{
    // The screen is the reference device, so the metafiles report its size and resolution through
    // GetDeviceCaps.
    HDC screen = GetDC(nullptr);
    CPrintInfo info;
    std::vector<std::vector<std::string>> pages;
    {
        // This metafile only gives BeginPrinting a device to measure on and is thrown away. Detach
        // takes the handle from the wrapper first, since CloseEnhMetaFile ends the device context
        // itself.
        CDC measure;
        measure.Attach(CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr));
        handler.BeginPrinting(&measure, &info);
        DeleteEnhMetaFile(CloseEnhMetaFile(measure.Detach()));
    }
    for (UINT page = 1; page <= info.GetMaxPage(); ++page)
    {
        CDC dc;
        dc.Attach(CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr));
        // PrintPage learns from this field which page to draw, so it is set before the call. Pages
        // count from 1.
        info.m_nCurPage = page;
        handler.PrintPage(&dc, &info);
        const HENHMETAFILE metafile = CloseEnhMetaFile(dc.Detach());
        pages.push_back(ReadMetafileLines(metafile));
        DeleteEnhMetaFile(metafile);
    }
    ReleaseDC(nullptr, screen);
    return pages;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(ArchivePrintHandler, PrintsEveryFolderOfAZipLevelByLevelWithTheShownColumns)
{
    CTestDirectory directory;
    directory.Write("tree/readme.txt", std::string(4000, 'a'));
    directory.Write("tree/empty.txt", "");
    directory.Write("tree/docs/guide.txt", "guide");
    directory.Write("tree/docs/deep/note.txt", "note");
    directory.MustRun("cd tree && zip -qr ../listing.zip readme.txt empty.txt docs");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "listing.zip");

    CArchivePrintHandler handler;
    handler.SetArchive(archive.Get());
    handler.SetTitle("listing.zip");
    // Slot and column number are the same here, and a width of 0 hides a column. Slots 0, 1, 2, 3
    // and 5 remain, which are the five captions expected below.
    const int widths[] = {150, 70, 70, 50, 0, 120, 0, 0, 0};
    for (int slot = 0; slot < 9; ++slot)
        handler.SetColumn(slot, slot, widths[slot]);
    // The root counts as a folder beside docs and docs/deep.
    ASSERT_EQ(handler.GetFolders().size(), 3u);

    const auto pages = PrintAll(handler);
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string>& lines = pages[0];
    ASSERT_GE(lines.size(), 10u) << Joined(lines);
    EXPECT_NE(lines[0].find("listing.zip"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("Page 1"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], "Name | Size | Packed | Ratio | Modified") << "the hidden Type column is not printed";
    const std::string text = Joined(lines);
    // The root, then its folder, then the folder inside that.
    const size_t docs = text.find("docs\\\n");
    // The closing backslash and line break match only a heading, not the row that lists the folder
    // as an entry of its parent.
    const size_t deep = text.find("docs\\deep\\\n");
    EXPECT_NE(docs, std::string::npos) << text;
    EXPECT_NE(deep, std::string::npos) << text;
    EXPECT_LT(text.find("readme.txt"), docs);
    EXPECT_LT(docs, text.find("guide.txt"));
    EXPECT_LT(text.find("guide.txt"), deep);
    EXPECT_LT(deep, text.find("note.txt"));
    EXPECT_NE(text.find("3 file(s)"), std::string::npos) << "root: two files and a folder\n" << text;
    // Sizes are cut, not rounded: 4000 / 1024 is 3.9 and shows as 3KB. The ratio is the share
    // saved, (4000 - 22) / 4000 = 99.45%, cut to 99%. An empty file shows 100%, though there is
    // nothing to divide by.
    EXPECT_NE(text.find("readme.txt | 3KB | 22B | 99% | "), std::string::npos) << text;
    EXPECT_NE(text.find("empty.txt | 0B | 0B | 100% | "), std::string::npos) << text;
}

TEST(ArchivePrintHandler, PrintsTheTotalsThatDidNotFitUnderARepeatedHeading)
{
    // A handler without an archive still measures the page, which gives the line count before the
    // archive is made to match it.
    CArchivePrintHandler probe;
    PrintAll(probe);
    // The page holds its header, the heading and all entries, but not their totals.
    const int entries = probe.GetLinesPerPage() - 4;
    CTestDirectory directory;
    // Counting from 101 keeps the numbers at three digits, so that order by name is also order by
    // number and the last file made is the last row.
    directory.MustRun(FormatText("mkdir many && cd many && for i in $(seq 101 %d); do echo $i > f$i; done && "
                                 "zip -q ../many.zip f*",
                                 100 + entries)
                          .GetString());
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "many.zip");
    CArchivePrintHandler handler;
    handler.SetArchive(archive.Get());
    for (int slot = 0; slot < 3; ++slot)
        handler.SetColumn(slot, slot, 100);
    const auto pages = PrintAll(handler);
    ASSERT_EQ(pages.size(), 2u);
    // Two header lines, the heading and the entries.
    ASSERT_EQ(pages[0].size(), static_cast<size_t>(2 + 1 + entries));
    EXPECT_EQ(pages[0].back().rfind("f" + std::to_string(100 + entries) + " | ", 0), 0u) << pages[0].back();
    // The second page repeats the two header lines and the heading, here the root's lone
    // backslash, above the totals.
    ASSERT_EQ(pages[1].size(), 4u) << Joined(pages[1]);
    EXPECT_NE(pages[1][0].find("Page 2"), std::string::npos);
    EXPECT_EQ(pages[1][2], "\\");
    // Only the file count is checked: what follows the first separator is taken from the printed
    // line itself.
    EXPECT_EQ(pages[1][3], FormatText("%d file(s) | ", entries).GetString() + pages[1][3].substr(pages[1][3].find("| ") + 2));
}

TEST(ArchivePrintHandler, SharesThePrintableWidthAmongTheShownColumns)
{
    CArchivePrintHandler handler;
    handler.SetColumn(0, kColumnName, 200);
    handler.SetColumn(1, kColumnType, 0);
    handler.SetColumn(2, kColumnSize, 100);
    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.Attach(CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr));
    CPrintInfo info;
    handler.BeginPrinting(&dc, &info);
    // The columns share the page width less one inch. With 1000 pixels at 96 per inch, 904 remain,
    // and widths of 200 and 100 become about 602 and 301.
    const int printable = dc.GetDeviceCaps(HORZRES) - dc.GetDeviceCaps(LOGPIXELSX);
    // The device context ends here, so its sizes are read before this.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc.Detach()));
    ReleaseDC(nullptr, screen);
    EXPECT_NEAR(handler.GetPrintedWidth(0), printable * 2 / 3, 1);
    EXPECT_EQ(handler.GetPrintedWidth(1), 0);
    EXPECT_NEAR(handler.GetPrintedWidth(2), printable / 3, 1);
    EXPECT_EQ(info.GetMaxPage(), 1u) << "no archive: one page of headers";

    // A height in pixels becomes points at the screen's resolution.
    LOGFONTA font{};
    font.lfHeight = -16;
    handler.SetFont(&font);
    // At 96 pixels per inch, 16 pixels are 16 * 72 / 96 = 12 points. The negative height given
    // above comes back positive.
    EXPECT_EQ(handler.GetFontDescription().lfHeight, 16 * 72 / GetDeviceCaps(GetDC(nullptr), LOGPIXELSY));
}

} // namespace
