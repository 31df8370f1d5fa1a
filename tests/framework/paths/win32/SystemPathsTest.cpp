/*
 * Runs the path functions beside their Windows shell counterparts and expects equal results.
 * CompareWithTheSystem fills one word into the tables and sends the texts through the Compare
 * functions, first with a plain word and then with a double-byte character that ends in a
 * backslash byte. A separate test shortens a path to the width of a real control.
 */
#include "framework/paths/CompactPath.h"
#include "framework/paths/PathFunctions.h"
#include "framework/paths/Wildcard.h"
#include "platform/os/win32/Win32.h"
#include "tests/support/Printers.h"

#include <shlwapi.h>

namespace
{

// In these tables '#' stands for a word, which each suite chooses. Left out are the two cases
// in which Wine differs by design: cutting the server off "\\server", and ".." at the start of a relative
// path.
const char* const kPaths[] = {"",
                              "#",
                              "#.txt",
                              "#.#",
                              "#.a b",
                              ".#",
                              R"(a.b\#)",
                              R"(\)",
                              R"(\#)",
                              R"(\#\..\x)",
                              "C:",
                              "C:#",
                              R"(C:\)",
                              R"(C:\#)",
                              R"(C:\#\)",
                              R"(C:\#x\#.tar.gz)",
                              R"(C:\#\.\x)",
                              R"(C:\#\#\..\x)",
                              R"(C:\#\..)",
                              R"(C:\#\..\..\x)",

                              R"(\\srv\#)",
                              R"(\\#\share\#\x.y)",
                              R"(\\srv\share\#\..\x)"};
const char* const kDirectories[] = {"", R"(C:\)", R"(C:\#)", R"(C:\#\#\)", R"(\\srv\#\a)"};
const char* const kFiles[] = {"",      "#",       R"(#\x.y)", R"(.\#)", R"(a\#\..\x)", R"(a\b\..\#)",
                              R"(\#)", R"(D:\#)", R"(\\#\x)"};
const char* const kNames[] = {"#", "#.txt", "#.TXT", "a#.tar.gz", "##", "x"};
const char* const kPatterns[] = {"*",  "*.*",   "#",    "?",       "??",          "#*",
                                 "*#", "*.txt", "?#.*", "*.t?r.*", "*.zip; *.gz", "x;#"};

// Replaces each '#' by the word: with "word", "C:\#\.." becomes "C:\word\..".
CString Fill(const char* text, const CString& word)
{
    CString result;
    for (; *text; ++text)
        result += *text == '#' ? word : CString(*text);
    return result;
}

void CompareCut(bool (*ours)(CString&), decltype(PathStripToRootA)* theirs, CString path)
{
    CString expected = path;
    // The shell function edits the text in place, so it needs a buffer of MAX_PATH characters.
    // ReleaseBuffer must follow before the string is used, to set its length to the new end.
    const bool succeeded = theirs(expected.GetBuffer(MAX_PATH));
    expected.ReleaseBuffer();
    EXPECT_EQ(ours(path), succeeded);
    EXPECT_EQ(path, expected);
}

void CompareOnePath(const CString& path)
{
    SCOPED_TRACE(testing::PrintToString(path));
    char canonical[MAX_PATH];
    // The assertion leaves the function on failure, so the unset buffer is never compared.
    ASSERT_TRUE(PathCanonicalizeA(canonical, path));
    EXPECT_EQ(CanonicalizePath(path), CString(canonical));
    // The shell returns a pointer into the path, and subtracting the start gives an index. Without
    // an extension it points at the terminator, so ours must return the length of the path.
    EXPECT_EQ(FindExtension(path), PathFindExtensionA(path) - path.GetString());
    EXPECT_EQ(FindFileName(path), PathFindFileNameA(path) - path.GetString());
    EXPECT_EQ(IsRoot(path), PathIsRootA(path) != FALSE);
    EXPECT_EQ(IsRelativePath(path), PathIsRelativeA(path) != FALSE);
    CompareCut(RemoveFileSpec, PathRemoveFileSpecA, path);
    CompareCut(StripToRoot, PathStripToRootA, path);
}

void CompareCombination(const CString& directory, const CString& file)
{
    char expected[MAX_PATH];
    ASSERT_TRUE(PathCombineA(expected, directory, file));
    EXPECT_EQ(CombinePath(directory, file), CString(expected)) << directory << " + " << file;
}

void CompareMatch(const CString& name, const CString& patterns)
{
    EXPECT_EQ(MatchesWildcardList(name, patterns), PathMatchSpecA(name, patterns) != FALSE)
        << name << " against " << patterns;
}

void CompareWithTheSystem(const CString& word)
{
    for (const char* path : kPaths)
        CompareOnePath(Fill(path, word));
    for (const char* directory : kDirectories)
    {
        for (const char* file : kFiles)
            CompareCombination(Fill(directory, word), Fill(file, word));
    }
    for (const char* name : kNames)
    {
        // Name and patterns get the same word, so "#*" against "#.txt" becomes "word*" against
        // "word.txt" and still tests a match.
        for (const char* patterns : kPatterns)
            CompareMatch(Fill(name, word), Fill(patterns, word));
    }
}

TEST(SystemPaths, AgreeWithOurs)
{
    CompareWithTheSystem("word");
}

TEST(JapaneseSystemPaths, AgreeWithOursWhereATrailByteIsABackslash)
{
    // Under another code page the second byte would be a plain separator, and agreement would say
    // nothing about double-byte characters.
    ASSERT_EQ(GetACP(), 932u);
    CompareWithTheSystem("\x95\\");
}

TEST(SystemPaths, AControlShowsThePathShortenedToItsWidth)
{
    constexpr int kControlId = 7;
    // A plain static window can act as the dialog because the dialog item functions work with any
    // parent and child windows. Neither window is made visible.
    const HWND dialog =
        CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 50, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument carries the control's identifier.
    ASSERT_TRUE(CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 200, 20, dialog,
                              reinterpret_cast<HMENU>(kControlId), nullptr, nullptr));
    CompactPathInDialogItem(dialog, kControlId, "C:\\" + CString('a', 100) + "\\name");

    char shown[MAX_PATH];
    GetDlgItemTextA(dialog, kControlId, shown, sizeof shown);
    // This destroys the child as well, so the text has to be fetched before.
    DestroyWindow(dialog);
    // How many letters remain depends on the font, so only the start, the dots and the name are
    // checked.
    EXPECT_TRUE(MatchesWildcardList(shown, R"(C:\a*...\name)")) << shown;
}

} // namespace
