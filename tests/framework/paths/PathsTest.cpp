/*
 * Checks joining, cutting, classifying, matching and shortening of paths against fixed tables.
 * Functions that edit a path in place and return a bool go through Apply, which pairs the edited
 * text with the result so that one comparison with Gives covers both. The Japanese suites repeat
 * the risky operations with a character whose second byte equals a backslash, where a search by
 * single bytes would split the character.
 */
#include "framework/paths/CompactPath.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/paths/PathFunctions.h"
#include "framework/paths/Wildcard.h"
#include "tests/support/Printers.h"

namespace
{

// A Shift-JIS character whose trail byte is '\'.
const CString kKanji = "\x95\\";

// The path is taken by value, so the caller's string stays as it was and can be used for the
// expected result.
template <class Change>
std::pair<CString, bool> Apply(Change change, CString path)
{
    const bool result = change(path);
    return {path, result};
}

std::pair<CString, bool> Compact(const CString& original, int width)
{
    // With GetLength as the measure, the width is a number of bytes, which lets the tests give
    // exact limits.
    return Apply([&](CString& path) { return CompactPath(&CString::GetLength, path, width); }, original);
}

std::pair<CString, bool> Gives(const CString& path, bool result = true)
{
    return {path, result};
}

TEST(Paths, CombineAndCanonicalize)
{
    // The columns are directory, file and expected result. Extra ".." parts stop at the root, a
    // file with a leading backslash keeps only the drive or share of the directory, and a file
    // with its own drive or server replaces the directory. Names such as "..x" and "..." are
    // ordinary folders.
    const char* const cases[][3] = {{R"(C:\A)", R"(..\B)", R"(C:\B)"},
                                    {R"(C:\A)", R"(..\..\B)", R"(C:\B)"},
                                    {R"(C:\A\)", "..", R"(C:\)"},
                                    {R"(C:\A\B)", R"(\x)", R"(C:\x)"},
                                    {R"(C:\A)", R"(D:\x\.\y)", R"(D:\x\y)"},
                                    {R"(C:\A)", R"(x\.)", R"(C:\A\x)"},
                                    {R"(C:\A)", R"(..x\...\y\)", R"(C:\A\..x\...\y\)"},
                                    {R"(C:\A)", R"(\\srv\share)", R"(\\srv\share)"},
                                    {R"(\\srv\share\A)", R"(\x)", R"(\\srv\share\x)"},
                                    {R"(\\srv)", R"(..\..\x)", R"(\\srv\x)"},
                                    {"C:", "", R"(C:\)"},
                                    {"", R"(.\x)", "x"},
                                    {"", "", R"(\)"}};
    for (const auto& [directory, file, expected] : cases)
        EXPECT_EQ(CombinePath(directory, file), expected) << directory << " + " << file;

    CString path = R"(C:\A)";
    // Leading backslashes of the component are dropped, so here it can't replace the path as it
    // would in CombinePath.
    EXPECT_TRUE(AppendPathComponent(path, R"(\\x)"));
    EXPECT_EQ(path, R"(C:\A\x)");
}

TEST(Paths, LongPathsFailOrStayWhole)
{
    // This is 3 + 255 = 258 characters. A backslash makes 259, the most that fits in MAX_PATH
    // (260) with the terminator; one more must fail and leave the path unchanged.
    const CString longest = "C:\\" + CString('a', 255);
    EXPECT_EQ(Apply(AddBackslash, longest), Gives(longest + '\\'));
    EXPECT_EQ(Apply(AddBackslash, longest + 'a'), Gives(longest + 'a', false));
    EXPECT_EQ(CombinePath(longest + 'a', "x"), "");
    // The joined text may pass MAX_PATH: 258 + 1 + 260 = 519. One more character in the file part
    // gives an empty result instead.
    EXPECT_EQ(CombinePath(longest, CString('b', 260)).GetLength(), 519);
    EXPECT_EQ(CombinePath(longest, CString('b', 261)), "");
    EXPECT_EQ(CombinePath("D:\\", longest + "\\beyond"), longest + "\\beyond");

    // The path has 257 characters. With ".zip" it has 259 and still fits, with ".html" it would
    // have 260, so that call must fail without first cutting off the old extension.
    CString path = longest.Left(255) + ".c";
    EXPECT_TRUE(ReplaceExtension(path, ".zip"));
    EXPECT_FALSE(ReplaceExtension(path, ".html"));
    EXPECT_FALSE(AppendPathComponent(path, "x"));
    EXPECT_EQ(path, longest.Left(255) + ".zip");
}

TEST(Paths, CutsDownToTheRoot)
{
    EXPECT_EQ(Apply(RemoveFileSpec, R"(C:\a\b)"), Gives(R"(C:\a)"));
    EXPECT_EQ(Apply(RemoveFileSpec, R"(C:\a)"), Gives(R"(C:\)"));
    EXPECT_EQ(Apply(RemoveFileSpec, R"(C:\)"), Gives(R"(C:\)", false));
    // No backslash is added after the colon, because "C:" means the current directory of the drive
    // and "C:\" its root.
    EXPECT_EQ(Apply(RemoveFileSpec, "C:a"), Gives("C:"));
    EXPECT_EQ(Apply(RemoveFileSpec, R"(\a)"), Gives(R"(\)"));
    EXPECT_EQ(Apply(RemoveFileSpec, R"(\)"), Gives(R"(\)", false));
    EXPECT_EQ(Apply(RemoveFileSpec, "name"), Gives(""));
    EXPECT_EQ(Apply(StripToRoot, R"(\\srv\share\a\)"), Gives(R"(\\srv\share)"));
    EXPECT_EQ(Apply(StripToRoot, R"(a\b)"), Gives("", false));
}

TEST(Paths, TellsTheKindsOfPath)
{
    // IsRootOrShare is not simply a wider IsRoot: "C:\" passes only IsRoot, while "C:" and a share
    // with a trailing backslash pass only IsRootOrShare.
    const struct
    {
        const char* path;
        bool relative;
        bool root;
        bool rootOrShare;
    } cases[] = {{"", true, false, false},
                 {"a", true, false, false},
                 {"C:", false, false, true},
                 {R"(C:\)", false, true, false},
                 {R"(\)", false, true, false},
                 {R"(\\srv)", false, true, true},
                 {R"(\\srv\share)", false, true, true},
                 {R"(\\srv\share\)", false, false, true},
                 {R"(\\srv\share\a)", false, false, false}};
    for (const auto& [path, relative, root, rootOrShare] : cases)
    {
        EXPECT_EQ(IsRelativePath(path), relative) << path;
        EXPECT_EQ(IsRoot(path), root) << path;
        EXPECT_EQ(IsRootOrShare(path), rootOrShare) << path;
    }
}

TEST(Paths, ParsesIconLocations)
{
    const std::tuple<CString, CString, int> cases[] = {{R"("C:\a b.dll", -3)", R"(C:\a b.dll)", -3},
                                                       {" a.exe ,12", "a.exe", 12},
                                                       {"a.ico", "a.ico", 0},
                                                       {"\"", "", 0}};
    // The location is copied, not bound by reference, since ParseIconLocation cuts it down to the
    // bare path and returns the index, or 0 if there is none.
    for (auto [location, path, index] : cases)
    {
        EXPECT_EQ(ParseIconLocation(location), index);
        EXPECT_EQ(location, path);
    }
}

TEST(Paths, MatchesWildcards)
{
    // An empty list matches any name, yet ";;" matches none. "*.*" also takes names without a dot,
    // while "*." does not. The last row would keep a matcher that tries every split of the stars
    // busy for an impractically long time.
    const std::tuple<CString, CString, bool> cases[] = {
        {"name", "", true},
        {"name", ";;", false},
        {"name", "*.*", true},
        {"name", "n*.*", true},
        {"name", "*.", false},
        {"name", "name?", false},
        {"a.tar.GZ", "*.zip;  *.gz", true},
        {"a.gz.tar", "*.gz", false},
        {"aaab", "*aab", true},
        {"\xE9t\xE9", "\xC9?\xC9", true},
        {CString('a', 200), "*a*a*a*a*a*a*a*a*a*a*a*b", false}};
    for (const auto& [name, patterns, matches] : cases)
        EXPECT_EQ(MatchesWildcardList(name, patterns), matches) << name << " against " << patterns;
}

TEST(Paths, CompactsFoldersBeforeTheName)
{
    const CString path = R"(C:\folder\inner\name.txt)";
    EXPECT_EQ(Compact(path, 24), Gives(path));
    // The whole path has 24 characters. For 23, the folders are cut to "C:\folder\i", giving 11 +
    // 3 + 1 + 8 = 23. The name is kept whole, so below 12 the result no longer fits and the call
    // returns false.
    EXPECT_EQ(Compact(path, 23), Gives(R"(C:\folder\i...\name.txt)"));
    EXPECT_EQ(Compact(path, 12), Gives(R"(...\name.txt)"));
    EXPECT_EQ(Compact(path, 11), Gives(R"(...\name.txt)", false));
    EXPECT_EQ(Compact("longname.txt", 7), Gives("long..."));
    EXPECT_EQ(Compact("longname.txt", 0), Gives("..."));
}

TEST(FileSystemPath, SplitsAndReplacesItsParts)
{
    CFileSystemPath path(R"(C:\a.tar.gz)");
    EXPECT_EQ(path.GetDirectory(), R"(C:\)");
    EXPECT_EQ(path.GetTitle(), "a.tar");
    EXPECT_EQ(path.GetExtension(), "gz");
    path.SetExtension("Z");
    EXPECT_EQ(path.GetFileName(), "a.tar.Z");

    // Only the last component of the argument is used, so "x\b" doesn't add a folder.
    path.SetFileName(R"(x\b)");
    path.SetExtension("");
    EXPECT_EQ(path.GetText(), R"(C:\b)");
    path.SetExtension("c");
    EXPECT_EQ(path.GetText(), R"(C:\b.c)");

    path.Set("name");
    EXPECT_EQ(path.GetDirectory(), "");
    path.PrependDirectory("dir");
    EXPECT_EQ(path.GetDirectory(), "dir");
}

TEST(JapanesePaths, ATrailByteIsNoSeparator)
{
    const CString folder = "C:\\" + kKanji;
    EXPECT_EQ(CombinePath(folder, kKanji), folder + '\\' + kKanji);
    EXPECT_EQ(CombinePath(folder, kKanji + R"(x\..)"), folder);
    EXPECT_EQ(Apply(RemoveFileSpec, folder + 'x'), Gives("C:\\"));
    EXPECT_EQ(FindFileName(folder + 'x'), 3);
    EXPECT_EQ(FindExtension("a." + kKanji), 1);
    // The character code has the lead byte in its low half and the trail byte in its high half.
    // The index counts bytes, so the second character is at 2.
    EXPECT_EQ(FindChar("\x95\x41" + kKanji, 0x5C95), 2);
    EXPECT_EQ(CFileSystemPath(folder).GetWithSeparator('/'), "C:/" + kKanji);
    // Of 6 bytes the dots take 3. Of the other 3 only one whole character of 2 bytes can be used,
    // so the result has 5.
    EXPECT_EQ(Compact(kKanji + kKanji + kKanji + kKanji, 6), Gives(kKanji + "..."));

    // Both bytes of this character are lead bytes, so the '\' after it is a real one.
    CString path = "\x95\x95\\";
    RemoveTrailingChar(path, '\\');
    EXPECT_EQ(path, "\x95\x95");
}

TEST(JapanesePaths, WildcardsGoByCharacters)
{
    EXPECT_TRUE(MatchesWildcardList(kKanji + ".TXT", "?.txt"));
    EXPECT_FALSE(MatchesWildcardList(kKanji, "??"));
    // The byte 0x41 is a trail byte here, not the letter A. For the same reason the next line must
    // not treat 0x41 and 0x61 as one letter in two cases.
    EXPECT_FALSE(MatchesWildcardList("\x83\x41", "*A"));
    EXPECT_FALSE(MatchesWildcardList("\x83\x41", "\x83\x61"));
}

} // namespace
