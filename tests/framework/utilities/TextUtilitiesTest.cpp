/*
 * Checks the small text helpers: cleaning file names, wording sizes and ratios, octal number
 * fields, and telling binary data from text. The detection tests share IsBinary, which builds a
 * histogram first, and compare the faster counting routines with plain ones. Byte escapes keep the
 * non-ASCII cases independent of the source file's encoding.
 */
#include "framework/utilities/NameText.h"
#include "framework/utilities/Octal.h"
#include "framework/utilities/SizeText.h"
#include "framework/utilities/TextDetection.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <algorithm>

namespace
{

// The cleaners edit in place, so the text is taken by value and returned to fit in one
// expectation.
CString Cleaned(void (*clean)(CString&), CString text)
{
    clean(text);
    return text;
}

bool IsBinary(std::string_view bytes)
{
    ByteHistogram counts{};
    for (const BYTE byte : bytes)
        ++counts[byte];
    return IsBinaryHistogram(counts);
}

TEST(NameText, CleansNames)
{
    EXPECT_EQ(Cleaned(MakeValidFileName, "a\t\"*/:<>?\\|\xE9. b"), "a__________\xE9. b");
    EXPECT_EQ(Cleaned(MakeValidFileName, CString('a', 300)), CString('a', 255));
    // The name is cut to eight characters and the extension to three; the first dot divides them
    // and the second becomes an underscore.
    EXPECT_EQ(Cleaned(MakeDosName, "my long name.c.gz"), "MY_LONG_.C_G");
    // The backslash comes out as a slash, while the original slash is replaced like any other
    // unsuitable character.
    EXPECT_EQ(Cleaned(MakeDosName, "a\\b/\xE9"), "A/B__");
    EXPECT_EQ(Cleaned(KeepPrintablePrefix, "\r\n\xE9one line\r\nmore"), "one line");
    EXPECT_EQ(Cleaned(KeepPrintablePrefix, '\n' + CString('a', 61)), CString('a', 60));
}

TEST(JapaneseNameText, KeepsWholeCharactersOnly)
{
    EXPECT_EQ(Cleaned(MakeValidFileName, "\x95\\\\\x83|"), "\x95\\_\x83|");
    // A slash cannot be a second byte, so \x95 before it is a broken character and both are
    // replaced, as is the \x95 at the end.
    EXPECT_EQ(Cleaned(MakeValidFileName, "..\x95/x\x95"), "..__x_");
    EXPECT_EQ(ToForwardSlashes("\x95\\\\a"), "\x95\\/a");
}

TEST(SizeText, ChoosesTheUnit)
{
    // The short form cuts fractions off, so 1000 bytes give 0KB and 1536 give 1KB, and it stays
    // with MB even for a terabyte. The long form rounds to two decimals.
    const std::tuple<FileSize, const char*, const char*> cases[] = {
        {999, "999B", "999 bytes (999 bytes)"},
        {1000, "0KB", "0.98KB (1,000 bytes)"},
        {1536, "1KB", "1.50KB (1,536 bytes)"},
        {99'999'999, "97656KB", "95.37MB (99,999,999 bytes)"},
        {150'000'000, "143MB", "143.05MB (150,000,000 bytes)"},
        {5'368'709'120, "5120MB", "5.00GB (5,368,709,120 bytes)"},
        {1'099'511'627'776, "1048576MB", "1.00TB (1,099,511,627,776 bytes)"}};
    for (const auto& [bytes, shortForm, longForm] : cases)
    {
        EXPECT_EQ(FormatSizeText(bytes, false), shortForm);
        EXPECT_EQ(FormatSizeText(bytes, true), longForm);
    }
}

TEST(SizeText, RoundsRatios)
{
    // The percentage is the space saved, negative when packing made the data larger. The results
    // agree with adding a half and cutting off: 66.67 gives 67, 0.5 gives 1, and -66.67 gives -66.
    // An unpacked size of 0 gives 0, and an extreme ratio stops at the smallest int.
    const std::tuple<FileSize, FileSize, int> cases[] = {
        {25, 100, 75},
        {150, 100, -50},
        {1, 3, 67},
        {5, 3, -66},
        {199, 200, 1},
        {9, 0, 0},
        {kUnlimitedSize, 1, std::numeric_limits<int>::min()}};
    for (const auto& [packed, unpacked, percent] : cases)
        EXPECT_EQ(GetRatioPercent(packed, unpacked), percent) << packed << " of " << unpacked;
}

TEST(Octal, FieldsGiveUpTheirBlankBeforeTheyLoseADigit)
{
    // The "#" shows that the last byte of a field is left alone. Before it come the digits and a
    // blank, until a value needs eleven digits in a field of twelve and takes the blank's place.
    const std::pair<std::int64_t, std::string> cases[] = {{0, "     0 #"},
                                                          {8, "    10 #"},
                                                          {07777777777, "7777777777 #"},
                                                          {010000000000, "10000000000#"},
                                                          {077777777777, "77777777777#"}};
    for (const auto& [value, expected] : cases)
    {
        std::string field(expected.size(), '#');
        EXPECT_TRUE(FormatOctalField(value, field.data(), field.size()));
        EXPECT_EQ(field, expected);
        EXPECT_EQ(ParseOctalField(field.data(), field.size() - 1), value);
    }

    char field[] = "############";
    // Twelve digits do not fit, so the call fails and leaves the field as it was.
    EXPECT_FALSE(FormatOctalField(0100000000000, field, 12));
    EXPECT_STREQ(field, "############");
}

TEST(Octal, ParsingStopsInTime)
{
    // The bytes are 1, 7, a zero and 7; parsing ends at the zero, and octal 17 is 15.
    EXPECT_EQ(ParseOctalField("17\0007", 4), 15);
    EXPECT_EQ(ParseOctalField("    7", 4), 0);
    EXPECT_GE(ParseOctalField("!\xFF!!!!!!!!!!", 12), 0);

    const char* cursor = "64478";
    EXPECT_EQ(ParseOctalDigits(cursor, 3), 0644u);
    // The cursor has moved on to "78". As 8 is no octal digit, this call stops after one digit and
    // leaves the cursor on it.
    EXPECT_EQ(ParseOctalDigits(cursor, 3), 7u);
    EXPECT_STREQ(cursor, "8");
}

TEST(TextDetection, AllowsLayoutCharactersAndAFifthOfHighBytes)
{
    EXPECT_FALSE(IsBinary(""));
    EXPECT_FALSE(IsBinary("a\t\r\n\f"));
    EXPECT_TRUE(IsBinary("abcdefghij\x1A"));
    // One high byte in five is still text; one in four, below, is not.
    EXPECT_FALSE(IsBinary("abcd\xE9"));
    EXPECT_TRUE(IsBinary("abc\x80"));
}

// Counted a word at a time, so the cases are about the words: a tail, a start off the word, and more words of
// high bytes than a byte's lane can count before it is summed.
TEST(TextDetection, CountsHighBytesOfAnyLengthAndAlignment)
{
    const std::string noise = RandomBytes(40000);
    const std::string high(40000, '\xFF');
    const std::tuple<const std::string*, std::size_t, std::size_t> cases[] = {
        {&high, 0, 0},     {&high, 0, 7},  {&high, 3, 8},      {&high, 1, 2041},   {&high, 0, 255 * 8},
        {&high, 5, 39990}, {&noise, 0, 9}, {&noise, 7, 20505}, {&noise, 0, 40000},
    };
    for (const auto& [bytes, start, size] : cases)
    {
        const std::string_view data = std::string_view(*bytes).substr(start, size);
        const auto expected =
            static_cast<std::size_t>(std::ranges::count_if(data, [](char byte) { return byte & 0x80; }));
        EXPECT_EQ(CountHighBytes({reinterpret_cast<const BYTE*>(data.data()), data.size()}), expected)
            << start << '+' << size;
    }
}

TEST(TextDetection, FindsBinaryControlsInCounts)
{
    for (int byte = 0; byte < 256; ++byte)
    {
        std::array<std::uint32_t, 256> counts{};
        counts[byte] = 1;
        // The five letters keep a single high byte at one in six, below the limit, so IsBinary
        // answers for the control characters alone.
        EXPECT_EQ(HasBinaryControl(counts), IsBinary(std::string(1, static_cast<char>(byte)) + "abcde"))
            << byte;
    }
}

} // namespace
