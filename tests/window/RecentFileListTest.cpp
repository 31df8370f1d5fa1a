/*
 * Tests the list of recently used files: its order, its storage in the registry, the shortened
 * names and its entries in a menu. The fixture gives the application a profile of its own, through
 * which the list reads and writes, and removes it afterwards. The menu test builds a small File
 * menu and lets the list replace a placeholder item there, first empty, then filled, then empty
 * again.
 */
#include "platform/window/win32/RecentFileList.h"
#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/CmdUI.h"

#include <gtest/gtest.h>

namespace
{

constexpr UINT kFirst = 57616;
constexpr const char* kSection = "Recent File List";

class CProfileApp : public CWinApp
{
protected:
    bool InitInstance() override { return true; }
    int ProcessUnhandledException() noexcept override { return 1; }
};

class RecentFiles : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.SetRegistryKey("Quorlen tests");
        // The process id keeps test runs at the same time out of each other's keys.
        m_app.SetProfileName(FormatText("Recent files %lu", GetCurrentProcessId()));
    }
    void TearDown() override
    {
        const CString key = m_app.GetProfileKey(kSection);
        RegDeleteKeyA(HKEY_CURRENT_USER, key);
        // Cuts the last part off the path to get the parent. RegDeleteKeyA refuses a key that has
        // subkeys, so the section goes first.
        RegDeleteKeyA(HKEY_CURRENT_USER, key.Left(key.ReverseFind('\\')));
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quorlen tests"); // when no other run uses it
    }

    CProfileApp m_app;
};

// Copies all slots, the empty ones included, so a comparison also covers the list's fixed size.
std::vector<CString> Names(const CRecentFileList& list)
{
    std::vector<CString> names;
    for (int index = 0; index < list.GetSize(); ++index)
        names.push_back(list[index]);
    return names;
}

TEST_F(RecentFiles, KeepTheNewestFirstAndSurviveTheRegistry)
{
    // Four slots, with names shown in at most 30 characters where that is possible.
    CRecentFileList list(kFirst, kSection, "File%d", 4, 30);
    for (const char* name : {"C:\\a.zip", "C:\\b.lzh", "C:\\c.arj", "c:\\A.ZIP", "C:\\d.tar", "C:\\e.gz"})
        list.Add(name);
    // The second spelling of a.zip counts as the same file, moves to the front and replaces the
    // first. The list is then A, c, b; d fills the fourth slot and e pushes b out.
    EXPECT_EQ(Names(list), (std::vector<CString>{"C:\\e.gz", "C:\\d.tar", "c:\\A.ZIP", "C:\\c.arj"}));
    list.Remove(1);
    // Later names move up and an empty slot fills the end.
    EXPECT_EQ(Names(list), (std::vector<CString>{"C:\\e.gz", "c:\\A.ZIP", "C:\\c.arj", ""}));
    list.WriteList();
    EXPECT_EQ(m_app.GetProfileString(kSection, "File2"), "c:\\A.ZIP");
    // Value names count from 1, and the empty fourth slot is not stored, so the default comes
    // back.
    EXPECT_EQ(m_app.GetProfileString(kSection, "File4", "none"), "none");

    CRecentFileList again(kFirst, kSection, "File%d", 4, 30);
    again.ReadList();
    EXPECT_EQ(Names(again), Names(list));
}

TEST_F(RecentFiles, ShortenLongPathsFromTheMiddle)
{
    CRecentFileList list(kFirst, kSection, "File%d", 4, 30);
    // Folders go from the middle, while the root or the share stays. In the second row the result
    // has 23 characters; one more folder would make 31. The third row's name has 34 by itself and
    // is still shown whole, without its path.
    const struct
    {
        const char* path;
        const char* shown;
    } cases[] = {
        {"C:\\short\\name.zip", "C:\\short\\name.zip"},
        {"C:\\Archives\\Projects\\Quorlen\\Backups\\week.zip", "C:\\...\\Backups\\week.zip"},
        {"C:\\one\\two\\a very long name of an archive.zip", "a very long name of an archive.zip"},
        {"\\\\server\\share\\folder\\deeper\\file.zip", "\\\\server\\share\\...\\file.zip"},
    };
    for (const auto& test : cases)
    {
        // The newest name is at index 0, so each row checks its own path.
        list.Add(test.path);
        EXPECT_EQ(list.GetDisplayName(0), test.shown) << test.path;
    }
}

TEST_F(RecentFiles, ReplaceTheirPlaceholderInTheMenu)
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 57601, "&Open...");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kFirst, "Recent File");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 57665, "E&xit");
    CRecentFileList list(kFirst, kSection, "File%d", 4, 30);

    const auto update = [&] {
        CCmdUI state;
        state.m_pMenu = menu;
        state.m_nID = kFirst;
        state.m_nIndex = static_cast<UINT>(-1);
        // Looks the position up again on each update, because the number of items changes.
        for (int index = 0; index < GetMenuItemCount(menu); ++index)
            if (GetMenuItemID(menu, index) == kFirst)
                state.m_nIndex = static_cast<UINT>(index);
        state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
        list.UpdateMenu(&state);
        EXPECT_TRUE(state.m_bEnableChanged);
    };
    const auto items = [&] {
        std::vector<std::string> texts;
        for (int index = 0; index < GetMenuItemCount(menu); ++index)
        {
            char text[100] = {};
            GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof text, MF_BYPOSITION);
            const bool grey = GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION) & MF_GRAYED;
            texts.push_back(std::string(text) + (grey && *text ? " (grey)" : ""));
        }
        return texts;
    };

    update();
    EXPECT_EQ(items(), (std::vector<std::string>{"&Open...", "", "Recent File (grey)", "", "E&xit"}));
    list.Add("C:\\R&D\\plans.zip");
    list.Add("C:\\notes.lzh");
    update();
    // The newest file gets number 1, and an ampersand in a path is doubled so that the menu shows
    // it instead of underlining a letter.
    EXPECT_EQ(items(), (std::vector<std::string>{"&Open...", "", "&1 C:\\notes.lzh", "&2 C:\\R&&D\\plans.zip",
                                                 "", "E&xit"}));
    // The entries take consecutive ids from the placeholder's on.
    EXPECT_EQ(GetMenuItemID(menu, 3), kFirst + 1);
    list.Remove(0);
    // The second name has moved to index 0 by now.
    list.Remove(0);
    update();
    // The names have overwritten the placeholder, so the list must have kept its caption to show
    // it again.
    EXPECT_EQ(items(), (std::vector<std::string>{"&Open...", "", "Recent File (grey)", "", "E&xit"}));
    DestroyMenu(menu);
}

} // namespace
