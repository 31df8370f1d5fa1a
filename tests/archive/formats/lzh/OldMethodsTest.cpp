// The older methods, which only lhasa of the tools reads: members put together here, which lhasa must agree
// on.

#include "archive/formats/lzh/LharcHeader.h"
#include "codecs/lzh/Lharc1Filter.h"
#include "codecs/lzh/Lharc2Filter.h"
#include "codecs/lzh/Lharc3Filter.h"
#include "codecs/lzh/Lharc4Filter.h"
#include "framework/checksums/CRC16.h"
#include "tests/support/Archives.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

std::string Member(const char* method, const CString& name, const std::string& packed, std::string_view plain)
{
    LharcHeader header;
    std::memcpy(header.method, method, LharcHeader::kMethodLength);
    header.packedSize = static_cast<std::uint32_t>(packed.size());
    header.size = static_cast<std::uint32_t>(plain.size());
    header.name = name;
    CCRC16SwappedFilter crc(0xA001, 0);
    crc.Update(reinterpret_cast<const BYTE*>(plain.data()), static_cast<int>(plain.size()));
    header.crc = crc.GetCRC();
    return EncodeLharcHeader(header) + packed;
}

// Matches name positions in the ring, which starts written 17 (-lzs-) or 18 (-lz5-) bytes before its end;
// -lz5- lengths count from 3, and its ring starts with runs of each byte value, the values up and down, zeros
// and spaces.
TEST(OldLharcMethods, LarcMethodsDecodeAsLhasaDoes)
{
    struct Case
    {
        const char* method;
        const char* name;
        const char* packed;
        std::string plain;
    };
    const Case cases[] = {
        // 'H', 'i', 5 bytes from position 845 (13 x 'A'), 3 from the first written byte, 4 from 3900 (zeros),
        // 3 from 4000 (spaces).
        {"-lz5-", "five", "0348694d32eef03cf1a0f0", std::string("HiAAAAAHiA\0\0\0\0   ", 17)},
        // 'Q', 3 bytes from the first written position, 4 from position 5 (spaces).
        {"-lzs-", "small", "a8bf78802900", "QQQQ    "},
    };
    CTestDirectory directory;
    std::string archive;
    for (const Case& test : cases)
        archive += Member(test.method, test.name, FromHex(test.packed), test.plain);
    directory.Write("larc.lzh", archive + std::string(1, '\0'));
    directory.MustRun("mkdir lhasa && cd lhasa && lhasa xq ../larc.lzh");

    const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "larc.lzh");
    for (const Case& test : cases)
    {
        EXPECT_EQ(ReadAll(GetEntry(opened, test.name)), test.plain) << test.method;
        EXPECT_EQ(directory.Read(std::string("lhasa/") + test.name), test.plain) << test.method;
    }
}

// -lh1- from our own encoder: long enough for the adaptive code to halve its frequencies a few times. -lh4-
// is the data of -lh5- whose matches reach no more than 4K back.
TEST(OldLharcMethods, DynamicAndSmallStaticMethodsDecodeAsLhasaDoes)
{
    const std::string plain = TextLikeBytes(150000) + RandomBytes(5000) + RepetitiveBytes(40000);
    std::string smallWindow = TextLikeBytes(30000, 3);
    for (int i = 0; i < 50; ++i)
        smallWindow += smallWindow.substr(smallWindow.size() - 3000, 100);
    CTestDirectory directory;
    directory.Write(
        "old.lzh",
        Member("-lh1-", "dynamic", Encode(RUNTIME_CLASS(CLharc1Filter), plain), plain) +
            Member("-lh4-", "small", Encode(RUNTIME_CLASS(CLharc4Filter), smallWindow), smallWindow) +
            std::string(1, '\0'));
    directory.MustRun("lhasa v old.lzh | grep -q -- -lh1- && mkdir lhasa && cd lhasa && lhasa xq ../old.lzh");
    EXPECT_TRUE(directory.Read("lhasa/dynamic") == plain);
    EXPECT_TRUE(directory.Read("lhasa/small") == smallWindow);
    const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "old.lzh");
    EXPECT_TRUE(ReadAll(GetEntry(opened, "dynamic")) == plain);
    EXPECT_TRUE(ReadAll(GetEntry(opened, "small")) == smallWindow);
}

// -lh2- from our own encoder, which unar must decode byte for byte (Debian's lhasa does not read the method):
// text, binary, and a long input whose matches make both adaptive codes halve their counts, while the
// position code grows to its full size.
TEST(OldLharcMethods, DynamicEightKDecodesAsUnarDoes)
{
    const struct
    {
        const char* name;
        std::string plain;
    } cases[] = {
        {"text", TextLikeBytes(20000, 5)},
        {"binary", RandomBytes(12000, 3) + TextLikeBytes(3000)},
        {"long", TextLikeBytes(250000) + RandomBytes(9000) + RepetitiveBytes(400000)},
        {"tiny", "abababab"},
    };
    CTestDirectory directory;
    std::string archive;
    for (const auto& test : cases)
    {
        CTestEntry entry(test.plain.size());
        archive += Member("-lh2-", test.name,
                          Encode(RUNTIME_CLASS(CLharc2Filter), test.plain, {.entry = &entry}), test.plain);
    }
    directory.Write("dynamic.lzh", archive + std::string(1, '\0'));
    directory.MustRun("lsar dynamic.lzh | grep -q text && unar -q -D -o unar dynamic.lzh");
    const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "dynamic.lzh");
    for (const auto& test : cases)
    {
        EXPECT_TRUE(directory.Read(std::string("unar/") + test.name) == test.plain) << test.name;
        EXPECT_TRUE(ReadAll(GetEntry(opened, test.name)) == test.plain) << test.name;
    }
}

// -lh3- members from our own encoder, in an archive beside members of other methods. No tool of Debian writes
// the method, and unar, which lists it, aborts on every such member (even one literal), so the decoder's own
// tests check the layout bit by bit.
TEST(OldLharcMethods, StaticEightKMembersExtract)
{
    std::string runs;
    for (int i = 0; i < 40000; ++i)
        runs += static_cast<char>('a' + i % 3) + std::string(static_cast<std::size_t>(40 + i % 200), 'x');
    const struct
    {
        const char* name;
        std::string plain;
    } cases[] = {
        {"text", TextLikeBytes(300000, 5)},
        {"binary", RandomBytes(12000, 3) + TextLikeBytes(3000)},
        {"runs", runs},
        {"near", std::string(5000, 'q') + "zq"},
        {"literals", RandomBytes(500, 9)},
        {"tiny", "a"},
    };
    CTestDirectory directory;
    std::string archive;
    for (const auto& test : cases)
    {
        CTestEntry entry(test.plain.size());
        archive += Member("-lh3-", test.name,
                          Encode(RUNTIME_CLASS(CLharc3Filter), test.plain, {.entry = &entry}), test.plain);
    }
    const std::string other = TextLikeBytes(5000, 2);
    archive += Member("-lh1-", "other", Encode(RUNTIME_CLASS(CLharc1Filter), other), other);
    directory.Write("static.lzh", archive + std::string(1, '\0'));
    const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "static.lzh");
    for (const auto& test : cases)
        EXPECT_TRUE(ReadAll(GetEntry(opened, test.name)) == test.plain) << test.name;
    EXPECT_TRUE(ReadAll(GetEntry(opened, "other")) == other);
}

} // namespace
