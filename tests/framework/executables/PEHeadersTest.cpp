#include "framework/executables/PEHeaders.h"

#include "framework/utilities/ByteOrder.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Where the sample library's headers lie.
constexpr std::uint64_t kSignature = 0x40;
constexpr std::uint64_t kOptional = kSignature + 4 + 20;
constexpr std::uint64_t kOptionalSize = 224;

CFileBytes BytesOf(const std::string& bytes)
{
    return CFileBytes({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
}

std::string Changed(std::string bytes, const std::function<void(std::string&)>& change)
{
    change(bytes);
    return bytes;
}

void Put16(std::string& bytes, std::size_t offset, int value)
{
    WriteU16LE(static_cast<std::uint16_t>(value), bytes.data() + offset);
}

std::string MakeLibrary()
{
    return MakePEModule({{3, 1, std::nullopt, MakeIconDib(MakeTestImage())}});
}

} // namespace

TEST(PEHeaders, FindsEachHeaderOfA32BitLibrary)
{
    const std::string library = MakeLibrary();
    const std::optional<PEHeaders> headers = FindPEHeaders(BytesOf(library));
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->fileHeader, kSignature + 4);
    EXPECT_EQ(headers->optional, kOptional);
    EXPECT_EQ(headers->optionalSize, kOptionalSize);
    EXPECT_EQ(headers->magic, PEHeaders::kMagic32);
    EXPECT_EQ(headers->directories, kOptional + 96);
    EXPECT_EQ(headers->directoryCount, 16u);
    EXPECT_EQ(headers->sections, kOptional + kOptionalSize);
    EXPECT_EQ(headers->sectionCount, 1u);
}

// The 64-bit optional header has its directories further on, and as many fewer as the header holds.
TEST(PEHeaders, FindsTheDirectoriesOfA64BitHeaderWhereItKeepsThem)
{
    const std::string library = Changed(MakeLibrary(), [](std::string& b) {
        Put16(b, kOptional, 0x20B);
        WriteU32LE(16, &b[kOptional + 108]);
    });
    const std::optional<PEHeaders> headers = FindPEHeaders(BytesOf(library));
    ASSERT_TRUE(headers);
    EXPECT_EQ(headers->magic, PEHeaders::kMagic64);
    EXPECT_EQ(headers->directories, kOptional + 112);
    EXPECT_EQ(headers->directoryCount, (kOptionalSize - 112) / 8);
}

TEST(PEHeaders, RefuseHeadersThatDoNotFit)
{
    const std::string library = MakeLibrary();
    const struct
    {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"no MZ", "ZM" + library.substr(2)},
        {"a DOS header without its pointer", library.substr(0, 0x3F)},
        {"a signature behind the end",
         Changed(library, [](std::string& b) { WriteU32LE(0x7FFFFFF0, &b[0x3C]); })},
        {"no signature", Changed(library, [](std::string& b) { b[kSignature] = 'X'; })},
        {"a file header cut off", library.substr(0, kSignature + 4 + 19)},
        {"an optional header longer than the file",
         Changed(library, [](std::string& b) { Put16(b, kSignature + 20, 0xFFFF); })},
        {"an optional header of 1 byte",
         Changed(library, [](std::string& b) { Put16(b, kSignature + 20, 1); })},
        {"an unknown magic", Changed(library, [](std::string& b) { Put16(b, kOptional, 0x107); })},
        {"a 32-bit header without its directory count",
         Changed(library, [](std::string& b) { Put16(b, kSignature + 20, 95); })},
        {"a 64-bit header without its directory count", Changed(library,
                                                                [](std::string& b) {
                                                                    Put16(b, kOptional, 0x20B);
                                                                    Put16(b, kSignature + 20, 111);
                                                                })},
        {"a section table behind the end",
         Changed(library, [](std::string& b) { Put16(b, kSignature + 6, 0x7FFF); })},
    };
    for (const auto& sample : cases)
        EXPECT_FALSE(FindPEHeaders(BytesOf(sample.bytes))) << sample.fault;
    // Its last field is the directory count.
    EXPECT_TRUE(
        FindPEHeaders(BytesOf(Changed(library, [](std::string& b) { Put16(b, kSignature + 20, 96); }))));
}

// A directory count larger than the header holds reads as those that it holds.
TEST(PEHeaders, CountOnlyTheDirectoriesThatTheHeaderHolds)
{
    const std::string library =
        Changed(MakeLibrary(), [](std::string& b) { WriteU32LE(1000, &b[kOptional + 92]); });
    ASSERT_TRUE(FindPEHeaders(BytesOf(library)));
    EXPECT_EQ(FindPEHeaders(BytesOf(library))->directoryCount, 16u);
}
