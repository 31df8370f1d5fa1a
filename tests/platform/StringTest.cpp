/*
 * Checks string slicing, formatting, case, splitting, resource texts and conversion between the
 * OEM and ANSI code pages. The Japanese tests cover double-byte text, where a trail byte can equal
 * a separator or a letter.
 */
#include "platform/String.h"

#include "platform/os/CodePage.h"

#include "resources/strings/errors.h"
#include "resources/strings/files.h"
#include "tests/support/Printers.h"

TEST(String, SlicesAreCutToTheText)
{
    const CString text = "abcdef";
    EXPECT_EQ(text.Left(2), "ab");
    // Counts below zero act as zero, and counts or starts beyond the text stop at its end.
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(99), "abcdef");
    EXPECT_EQ(text.Mid(4, 10), "ef");
    EXPECT_EQ(text.Mid(7), "");
}

TEST(String, FormatTakesLongResultsAndItsOwnText)
{
    CString text('x', 5000);
    // The argument points into the string being written, so the result must be complete before the
    // old text goes. 1LL << 40 needs all 64 bits.
    text.Format("%s|%lld", text.GetString(), 1LL << 40);
    EXPECT_EQ(text, CString('x', 5000) + "|1099511627776");
}

TEST(String, CaseFollowsCodePage1252)
{
    CString text = "a\xE9\xF7\xFF";
    text.MakeUpper();
    // 0xF7 is a division sign amid the letters and stays. 0xFF becomes 0x9F, so subtracting 0x20
    // isn't enough.
    EXPECT_EQ(text, "A\xC9\xF7\x9F");
    EXPECT_EQ(text.CompareNoCase("a\xE9\xF7\xFF"), 0);
}

TEST(String, SplittingKeepsEmptyParts)
{
    EXPECT_EQ(SplitText("a;;b;", ';'), (std::vector<CString>{"a", "", "b", ""}));
    CString part = "old";
    // "a\nb" has only parts 0 and 1; asking for part 2 fails and also empties the target.
    EXPECT_FALSE(AfxExtractSubString(part, "a\nb", 2));
    EXPECT_EQ(part, "");
}

TEST(String, ResourceStringsTakeArgumentsLiterally)
{
    // The first argument contains "%2", which must not be replaced by the second in turn.
    EXPECT_EQ(FormatResourceString(IDS_ERR_INTEGRITY, "%2", "b"),
              "Integrity of %2 couldn't be verified (b).");
    EXPECT_EQ(LoadResourceString(IDS_ERR_EXPECTED_QUOTE), "Expected \" in file.");
    EXPECT_FALSE(CString().LoadString(65000));
}

TEST(String, OemCodePageIs437)
{
    struct Case
    {
        std::string oem;
        CString ansi;
    };
    // O with diaeresis, a with diaeresis, e acute, the German sharp s and the pound sign.
    const Case cases[] = {{"plain.txt", "plain.txt"},
                          {"\x99lf\x84sser", "\xD6lf\xE4sser"},
                          {"caf\x82 \xE1 \x9C", "caf\xE9 \xDF \xA3"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(os::FromOem(c.oem), c.ansi);
        EXPECT_EQ(os::ToOem(c.ansi), c.oem);
    }
    // Code page 437 has no thorn and no euro sign; 1252 has no box drawing.
    EXPECT_EQ(os::ToOem("\xDE"), std::nullopt);
    EXPECT_EQ(os::ToOem("\x80"), std::nullopt);
    EXPECT_NE(os::FromOem("\xC9"), "\xC9");
}

TEST(JapaneseString, OemCodePageIsTheAnsiOne)
{
    const CString name = "\x95\x5C\x83\x61";
    EXPECT_EQ(os::FromOem(name.View()), name);
    EXPECT_EQ(os::ToOem(name), std::string(name.View()));
}

TEST(JapaneseString, TrailBytesAreNeitherSeparatorsNorLetters)
{
    // Two characters whose trail bytes are '\' and 'a'.
    const CString name = "\x95\x5C\x83\x61";
    CString path = "d\\" + name;
    // The bytes 0x5C lie at 1 and 3, but the one at 3 belongs to a character.
    EXPECT_EQ(path.ReverseFind('\\'), 1);
    EXPECT_EQ(name.FindOneOf("\\a"), -1);
    path.Replace('\\', '/');
    path.MakeUpper();
    EXPECT_EQ(path, "D/" + name);
}

TEST(JapaneseString, ResourcesComeFromTheJapaneseTable)
{
    EXPECT_EQ(LoadResourceString(IDS_TYPE_FILE), "\x83\x74\x83\x40\x83\x43\x83\x8B");
}
