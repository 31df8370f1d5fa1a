/*
 * Checks the Ascii85 text of the btoa filter in both directions, against fixed strings and against
 * Python's encoder. The text always holds whole groups of five characters, so the size in the test
 * entry decides how many bytes a decode gives and whether the data was enough.
 */
#include "codecs/text/BToAFilter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

namespace
{

const CRuntimeClass* const kBToA = RUNTIME_CLASS(CBToAFilter);

TEST(BToAFilter, EncodesGroupsAsBtoaDoes)
{
    struct Case
    {
        std::string plain;
        std::string text;
    };
    // "A" is coded as the four bytes 41 00 00 00, whose base 85 digits 20, 75, 61, 75 and 65 are
    // "5l^lb" when counted from '!'.
    const Case cases[] = {
        {std::string(4, '\0'), "z\n"},
        {std::string("\0\0\0\x01", 4), "!!!!\"\n"},
        {"\xFF\xFF\xFF\xFF", "s8W-!\n"},
        {"A", "5l^lb\n"},
        {"", ""},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        CTestEntry entry;
        EXPECT_EQ(Encode(kBToA, test.plain, {.entry = &entry}), test.text);
        EXPECT_EQ(entry.GetSize(), FileSize(test.plain.size()));
        // The text doesn't tell padding from data, so without the size 1 the zeros after "A"
        // couldn't be told from real bytes.
        CTestEntry known(test.plain.size());
        EXPECT_EQ(Decode(kBToA, test.text, {.entry = &known}), test.plain);
    }
    // 78 is no multiple of 5: groups cross the line ends.
    const std::string text = Encode(kBToA, RandomBytes(400));
    EXPECT_EQ(text.find('\n'), 78u);
    EXPECT_EQ(text.find('\n', 79), 79u + 78);
}

TEST(BToAFilter, AgreesWithPythonOnWholeGroups)
{
    CTestDirectory dir;
    // Each length is a multiple of 4, because Python cuts the text of a short last group where
    // this filter writes all five characters.
    for (const std::size_t length : {4, 400, 4000})
    {
        SCOPED_TRACE(length);
        const std::string plain = RandomBytes(length) + std::string(8, '\0');
        dir.Write("plain", plain);
        const std::string theirs = dir.MustRun(
            "python3 -c 'import base64,sys; sys.stdout.write(base64.a85encode(open(\"plain\",\"rb\").read(), "
            "wrapcol=78).decode())'");
        EXPECT_EQ(Encode(kBToA, plain), theirs + "\n");
        CTestEntry entry(plain.size());
        EXPECT_TRUE(Decode(kBToA, theirs, {.entry = &entry, .pieceSize = 7}) == plain);
    }
}

TEST(BToAFilter, ReadsAsMuchAsTheSizeSays)
{
    CTestEntry five(5);
    EXPECT_EQ(Decode(kBToA, Encode(kBToA, "ABCDEFGH"), {.entry = &five}), "ABCDE");
    CTestEntry one(1);
    EXPECT_EQ(Decode(kBToA, "5l^\r\nlb\n", {.entry = &one}), "A");
    CTestEntry more(9);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(kBToA, Encode(kBToA, "ABCDEFGH"), {.entry = &more}); }),
              ArchiveError::PrematureEof);
    // Line ends inside a group are skipped, as above, but a blank is an error.
    CTestEntry four(4);
    EXPECT_EQ(ArchiveErrorOf([&] { Decode(kBToA, " 5l^lb\n", {.entry = &four}); }), ArchiveError::PackedData);
}

} // namespace
