// RAR 1.5 and 2.0 data beside unar, which decodes both. No tool in Debian writes them, so the tests make
// their own streams.

#include "archive/ArchiverLibrary.h"
#include "archive/formats/rar/RarArchiver.h"
#include "codecs/rar/Rar1Filter.h"
#include "codecs/rar/Rar2Filter.h"
#include "framework/streams/DataBuffer.h"
#include "tests/archive/formats/rar/Rar2TestEncoder.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RarTestArchives.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Decodes the members of one stream in order, as a solid group is decoded.
template <class Filter>
std::string DecodeInOrder(const std::vector<std::string>& packed, const std::vector<std::uint32_t>& sizes,
                          int shift = 2)
{
    const auto decoder = MakeRef<Filter>();
    decoder->Open(nullptr, 0, kModeRead);
    decoder->SetBufferSize(0);
    if constexpr (std::is_same_v<Filter, CRar2Filter>)
        decoder->SetDictionaryShift(shift);
    std::string plain;
    for (std::size_t i = 0; i < packed.size(); ++i)
    {
        CDataBuffer data(packed[i].data(), static_cast<int>(packed[i].size()));
        const CRefPtr<CIOStream> source = data.OpenStream(kModeRead);
        decoder->SetSource(source);
        if (i == 0)
            decoder->Start();
        else if constexpr (std::is_base_of_v<CRar1Filter, Filter>)
            decoder->BeginNextSolidFile();
        else
            decoder->DiscardPendingMatch();
        std::string member(sizes[i], '\0');
        EXPECT_EQ(decoder->ReadFully(member.data(), static_cast<int>(sizes[i])), static_cast<int>(sizes[i]));
        plain += member;
    }
    return plain;
}

class RarDecoding : public testing::Test
{
protected:
    // What unar makes of the members, one after another.
    std::string Unar(const std::string& archive)
    {
        directory.Write("a.rar", archive);
        directory.MustRun("rm -rf theirs && unar -q -D -o theirs a.rar");
        std::string plain;
        for (const std::string& name : directory.List("theirs"))
            plain += directory.Read("theirs/" + name);
        return plain;
    }

    std::string Ours(const std::string& archive, const std::vector<std::string>& names)
    {
        directory.Write("a.rar", archive);
        const CRefPtr<CArchiver> opened = OpenTestArchive(directory, "a.rar");
        std::string plain;
        for (const std::string& name : names)
            plain += ReadAll(GetEntry(opened, name.c_str()));
        return plain;
    }

    CTestDirectory directory;
};

rarTestMember PackedMember(const std::string& name, const std::string& packed, const std::string& plain,
                           int version, unsigned flags = 0)
{
    rarTestMember member{.name = name, .data = packed, .plain = plain, .version = version, .method = 0x33};
    member.flags = flags;
    member.explicitSizes = true;
    member.size = static_cast<std::uint32_t>(plain.size());
    member.crc = RarTestCRC(plain);
    return member;
}

// RAR 2.x marks a member of 2 GB or more as of unpack version 26, with the same method as 20.
TEST_F(RarDecoding, Method20AgreesWithUnar)
{
    for (const bool audio : {false, true})
    {
        for (const unsigned seed : {1u, 2u})
        {
            const int version = seed == 1 ? 20 : 26;
            SCOPED_TRACE(std::to_string(seed) + (audio ? " with audio" : "") + " version " +
                         std::to_string(version));
            CRar2TestEncoder encoder(seed, 0x40000);
            const std::string packed = encoder.Generate(80000, audio);
            const std::string plain = DecodeInOrder<CRar2Filter>({packed}, {encoder.GetProduced()});
            // A window of 256K: dictionary bits 2.
            const std::string archive =
                RarTestArchive({PackedMember("data", packed, plain, version, 2 << 5)});
            EXPECT_TRUE(Unar(archive) == plain);
            EXPECT_TRUE(Ours(archive, {"data"}) == plain);
        }
    }
}

TEST_F(RarDecoding, SolidMethod20GroupAgreesWithUnar)
{
    CRar2TestEncoder encoder(7, 0x40000);
    std::vector<std::string> packed;
    std::vector<std::uint32_t> sizes;
    for (int i = 0; i < 3; ++i)
    {
        const std::uint32_t before = encoder.GetProduced();
        packed.push_back(encoder.Generate(40000, i == 1));
        sizes.push_back(encoder.GetProduced() - before);
    }
    const std::string plain = DecodeInOrder<CRar2Filter>(packed, sizes);
    std::vector<rarTestMember> members;
    std::size_t offset = 0;
    for (int i = 0; i < 3; ++i)
    {
        // Each member after the first says that it continues the stream.
        members.push_back(PackedMember("m" + std::to_string(i), packed[i], plain.substr(offset, sizes[i]), 20,
                                       2 << 5 | (i > 0 ? 0x10 : 0)));
        offset += sizes[i];
    }
    const std::string archive = RarTestArchive(members, 0x0008);
    EXPECT_TRUE(Unar(archive) == plain);
    EXPECT_TRUE(Ours(archive, {"m2", "m0", "m1"}) ==
                plain.substr(sizes[0] + sizes[1]) + plain.substr(0, sizes[0] + sizes[1]));
}

// Any bits are RAR 1.5 data, so random ones try every path of the adaptive decoder. But they reach back
// before the first byte, where unar has zeros and we have the spaces that the format's writer assumed.
class CZeroWindowRar1Filter : public CRar1Filter
{
public:
    void Open(CTessaryFile* entry, int level, UINT mode) override
    {
        CRar1Filter::Open(entry, level, mode);
        SetFillTail(false);
    }
};

TEST_F(RarDecoding, Method15AgreesWithUnar)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u})
    {
        SCOPED_TRACE(seed);
        const std::string packed = RandomBytes(3000, seed);
        const std::uint32_t size = 2000;
        const std::string plain = DecodeInOrder<CRar1Filter>({packed}, {size});
        const std::string archive = RarTestArchive({PackedMember("data", packed, plain, 15)});
        directory.Write("a.rar", archive);
        // Its CRC is that of our bytes, which unar's differ from where the window's start is copied.
        directory.Run("rm -rf theirs && unar -q -D -o theirs a.rar");
        EXPECT_TRUE(directory.Read("theirs/data") == DecodeInOrder<CZeroWindowRar1Filter>({packed}, {size}));
        EXPECT_TRUE(Ours(archive, {"data"}) == plain);
    }
}

// unar's idea of a solid RAR 1.5 group differs from the second member on, and no sample settles it: the
// group is decoded as one stream with a new flag byte for each member, and whatever is read first.
TEST_F(RarDecoding, SolidMethod15GroupDecodesInOrder)
{
    const std::vector<std::string> packed = {RandomBytes(3000, 11), RandomBytes(3000, 12),
                                             RandomBytes(3000, 13)};
    const std::vector<std::uint32_t> sizes = {2000, 1500, 1800};
    const std::string plain = DecodeInOrder<CRar1Filter>(packed, sizes);
    std::vector<rarTestMember> members;
    std::size_t offset = 0;
    for (int i = 0; i < 3; ++i)
    {
        members.push_back(PackedMember("m" + std::to_string(i), packed[i], plain.substr(offset, sizes[i]), 15,
                                       i > 0 ? 0x10 : 0));
        offset += sizes[i];
    }
    const std::string archive = RarTestArchive(members, 0x0008);
    // The first member is the same to unar.
    directory.Write("a.rar", archive);
    directory.Run("rm -rf theirs && unar -q -D -o theirs a.rar");
    EXPECT_TRUE(directory.Read("theirs/m0") == DecodeInOrder<CZeroWindowRar1Filter>({packed[0]}, {sizes[0]}));
    EXPECT_TRUE(Ours(archive, {"m1", "m2", "m0"}) == plain.substr(sizes[0]) + plain.substr(0, sizes[0]));
}

// The group takes the largest window of its members, and its data may continue in the next volume.
TEST_F(RarDecoding, SolidMethod20VolumesAgreeWithUnar)
{
    CRar2TestEncoder encoder(9, 0x100000);
    const std::string first = encoder.Generate(60000, false);
    const std::uint32_t firstSize = encoder.GetProduced();
    const std::string second = encoder.Generate(400000, false);
    const std::vector<std::uint32_t> sizes = {firstSize, encoder.GetProduced() - firstSize};
    const std::string plain = DecodeInOrder<CRar2Filter>({first, second}, sizes, 4);

    rarTestMember a = PackedMember("a", first, plain.substr(0, sizes[0]), 20, 2 << 5);
    rarTestMember b = PackedMember("b", second, plain.substr(sizes[0]), 20, 4 << 5 | 0x10);
    // b is split after its first 1000 bytes; only its last piece has the whole CRC. The volumes have the
    // names of RAR 3 (main header flag 0x10).
    rarTestMember bStart = b;
    bStart.data = second.substr(0, 1000);
    bStart.flags |= 0x02;
    bStart.crc = RarTestCRC(bStart.data);
    rarTestMember bEnd = b;
    bEnd.data = second.substr(1000);
    bEnd.flags |= 0x01;
    const std::string endWithNext = RarTestBlock(0x7B, 0x4001, "");
    directory.Write(
        "set.part1.rar",
        RarTestArchive({RarTestFileBlock(a), RarTestFileBlock(bStart), endWithNext}, 0x0119, false));
    directory.Write("set.part2.rar", RarTestArchive({RarTestFileBlock(bEnd)}, 0x0019));

    directory.MustRun("unar -q -D -o theirs set.part1.rar");
    EXPECT_TRUE(directory.Read("theirs/a") + directory.Read("theirs/b") == plain);
    GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames);
    CRefPtr<CArchiver> archive;
    const std::string opening = FailureOf([&] { archive = OpenTestArchive(directory, "set.part1.rar"); });
    GetArchiverLibrary()->SetChunkSettings(0);
    ASSERT_EQ(opening, "");
    EXPECT_TRUE(ReadAll(GetEntry(archive, "b")) == plain.substr(sizes[0]));
    EXPECT_TRUE(ReadAll(GetEntry(archive, "a")) == plain.substr(0, sizes[0]));
}

} // namespace
