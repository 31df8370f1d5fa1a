#include "archive/Archiver.h"
#include "dialogs/find/FindDialog.h"
#include "dialogs/find/FindDialogFileView.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/checksums/CRCBase.h"
#include "framework/files/Attributes.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/registry/Registry.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The window and its result list, made by the first Find Now as a user makes it.
class CSearchedWindow
{
public:
    CSearchedWindow()
    {
        OleInitialize(nullptr);
        m_dialog = ShowFindDialog();
        if (!m_dialog)
            return;
        PumpMessages(50);
        Click(m_dialog->GetSafeHwnd(), IDC_FIND_NOW);
        PumpMessages(100);
    }
    ~CSearchedWindow()
    {
        if (m_dialog)
        {
            m_dialog->DestroyWindow();
            delete m_dialog;
        }
        OleUninitialize();
    }
    CFindDialog* Dialog() const { return m_dialog; }
    CFindDialogFileView* List() const { return m_dialog ? m_dialog->GetResultList() : nullptr; }

private:
    CFindDialog* m_dialog = nullptr;
};

std::vector<int> SortKeys(const CNListView& list)
{
    std::vector<int> keys;
    for (int index = 0; index < list.GetSortKeyCount(); ++index)
        keys.push_back(list.GetSortKey(index));
    return keys;
}

int PointHeight(int points)
{
    HDC screen = GetDC(nullptr);
    const int pixels = points * GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return -((pixels + 36) / 72);
}

LOGFONTA FontOf(const CNListView& list)
{
    LOGFONTA font{};
    GetObjectA(list.GetViewFont(), sizeof font, &font);
    return font;
}

// What the settings choose when the list first shows: its mode, its keys and its font.
TEST(FindResultList, StartsInTheModeOrderAndFontOfTheSettings)
{
    struct Case
    {
        int detail;
        int column;
        BYTE mode;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {0, 0, CNListView::kModeList, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {1, 5, CNListView::kModeDetails, {5, 0, 1, 2, 3, 4, 6, 7, 8}},
        {1, 8, CNListView::kModeDetails, {8, 0, 1, 2, 3, 4, 5, 6, 7}},
        // A column that is none sorts as the name does.
        {0, 42, CNListView::kModeList, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.column);
        const CTestRegistry registry;
        g_registry.WriteInt("Settings", "NewDetail", test.detail);
        g_registry.WriteInt("Settings", "NewViewOptions", test.column);
        g_registry.WriteString("Settings", "FontName", "Courier New");
        g_registry.WriteInt("Settings", "FontSize", 12);
        const CSearchedWindow window;
        ASSERT_TRUE(window.List());
        const CFindDialogFileView& list = *window.List();
        EXPECT_EQ(GetDlgCtrlID(list.GetSafeHwnd()), IDC_FIND_RESULTS);
        EXPECT_EQ(GetDlgItem(window.Dialog()->GetSafeHwnd(), IDC_FIND_RESULTS), list.GetSafeHwnd());
        EXPECT_EQ(list.GetViewMode(), test.mode);
        EXPECT_EQ(SortKeys(list), test.keys);
        const LOGFONTA font = FontOf(list);
        EXPECT_STREQ(font.lfFaceName, "Courier New");
        EXPECT_EQ(font.lfHeight, PointHeight(12));
        EXPECT_TRUE(list.IsDropTargetRegistered());
        EXPECT_TRUE(GetPropA(list.GetSafeHwnd(), "OleDropTargetInterface"));
        // Between the criteria and the status bar, the width of the window.
        RECT placed{};
        GetWindowRect(list.GetSafeHwnd(), &placed);
        MapWindowPoints(nullptr, window.Dialog()->GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, 0);
        EXPECT_EQ(placed.right, window.Dialog()->GetClientRect().right);
        EXPECT_GT(placed.bottom, placed.top);
        RECT status{};
        GetWindowRect(GetDlgItem(window.Dialog()->GetSafeHwnd(), IDC_FIND_STATUS), &status);
        MapWindowPoints(nullptr, window.Dialog()->GetSafeHwnd(), reinterpret_cast<POINT*>(&status), 2);
        EXPECT_EQ(placed.bottom, status.top);
        SaveScreenshot(window.Dialog()->GetSafeHwnd(), "FindFileResults" +
                                                           std::string(test.detail ? "Details" : "List") +
                                                           std::to_string(test.column));
    }
}

std::string Names(const CNListView& list)
{
    std::string names;
    for (int index = 0; index < list.GetItemCount(); ++index)
        names += std::string(names.empty() ? "" : " ") +
                 static_cast<CTessaryFile*>(list.GetItemObject(index))->GetName().GetString();
    return names;
}

// Four entries that each column puts in another order: a stored file, two deflated ones and a folder, with
// their own dates and comments.
CRefPtr<CArchiver> MakeEntries(const CTestDirectory& directory)
{
    directory.Write("in/c.dat", "q8Z#k2!vP0@xL7&mR4^tY9*wB3%nH6$jC1");
    std::string log;
    for (int row = 1; row <= 10; ++row)
        log += "row " + std::string(row < 10 ? "0" : "") + std::to_string(row) + " of the log, kept\n";
    directory.Write("in/a.txt", log.substr(0, 200));
    directory.Write("in/b.log", std::string(3000, 'a'));
    directory.MustRun(
        "mkdir -p in/d && cd in && touch -d 2020-03-01T10:00 c.dat && touch -d 2019-03-01T10:00 a.txt"
        " && touch -d 2018-03-01T10:00 b.log && touch -d 2021-03-01T10:00 d"
        " && zip -0 -q ../sorted.zip c.dat"
        " && printf 'zulu\\nalpha\\nmike\\n' | zip -c -q ../sorted.zip d a.txt b.log");
    return OpenTestArchive(directory, "sorted.zip");
}

TEST(FindResultList, SortsByEachOfTheNineColumns)
{
    const CTestRegistry registry;
    g_registry.WriteInt("Settings", "OpenSubarchives", 0);
    CTestDirectory directory;
    const CRefPtr<CArchiver> archive = MakeEntries(directory);
    ASSERT_TRUE(archive);
    const CSearchedWindow window;
    ASSERT_TRUE(window.List());
    CFindDialogFileView& list = *window.List();
    std::vector<CRefPtr<CTessaryFile>> entries;
    const std::unique_ptr<CDirectoryIterator> children = archive->CreateIterator();
    while (children->Next())
        entries.push_back(children->GetCurrent());
    for (const CRefPtr<CTessaryFile>& entry : entries)
    {
        if (entry->GetName() == "a.txt")
            entry->SetAttributes(kAttrReadOnly, kAttrReadOnly);
        list.AddItem(entry.Get());
    }
    ASSERT_EQ(Names(list), "a.txt b.log c.dat d");

    // The checksum texts, as the column shows them, decide among the files, and the folder, which has none, goes
    // first.
    std::vector<std::pair<std::string, std::string>> sums;
    for (const CRefPtr<CTessaryFile>& entry : entries)
    {
        if (const CCRCValue* crc = entry->GetCRC())
            sums.emplace_back(GetChecksumText(*crc).GetString(), entry->GetName().GetString());
    }
    ASSERT_EQ(sums.size(), 3u);
    std::sort(sums.begin(), sums.end());
    const std::string byChecksum = "d " + sums[0].second + " " + sums[1].second + " " + sums[2].second;

    const std::pair<int, std::string> orders[] = {
        {1, "d c.dat a.txt b.log"}, // size
        {2, "d b.log c.dat a.txt"}, // compressed size
        {3, "c.dat a.txt b.log d"}, // percent saved: an empty entry saves all
        {4, "d c.dat b.log a.txt"}, // extension
        {5, "b.log a.txt c.dat d"}, // modification time
        {6, byChecksum},            // checksum text
        {7, "b.log c.dat a.txt d"}, // attributes: none, none, read-only, folder
        {8, "c.dat a.txt b.log d"}, // comment
        {0, "a.txt b.log c.dat d"}, // name
    };
    // Each from the first order, so that ties fall to the name.
    for (const auto& [column, expected] : orders)
    {
        list.ResetSortOrder(9);
        if (column == 0)
            list.SortItems();
        else
            list.SortByColumn(column);
        EXPECT_EQ(Names(list), expected) << "column " << column;
    }
    // A second sort by the same column turns it round.
    list.SortByColumn(0);
    EXPECT_EQ(Names(list), "d c.dat b.log a.txt");
    list.SortByColumn(5);
    EXPECT_EQ(Names(list), "b.log a.txt c.dat d");
    list.SortByColumn(5);
    EXPECT_EQ(Names(list), "d c.dat a.txt b.log");

    // Its entries are not to be renamed or opened from here.
    list.SelectItem(0, true);
    list.EditLabel(0);
    EXPECT_FALSE(list.GetLabelEditor());
    SaveScreenshot(window.Dialog()->GetSafeHwnd(), "FindFileSortedResults");
    list.RemoveAllItems();
}

// The default font of a Japanese system is 10 points.
TEST(JapaneseFindResultList, ShowsInTheDefaultFont)
{
    const CTestRegistry registry;
    const CSearchedWindow window;
    ASSERT_TRUE(window.List());
    EXPECT_EQ(FontOf(*window.List()).lfHeight, PointHeight(10));
    EXPECT_EQ(window.List()->GetViewMode(), CNListView::kModeList);
    SaveScreenshot(window.Dialog()->GetSafeHwnd(), "JapaneseFindFileResults");
}

} // namespace
