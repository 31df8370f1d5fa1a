#include "framework/executables/EXEObjectFile.h"
#include "framework/executables/IconFileFilter.h"
#include "framework/executables/NEObjectFile.h"
#include "framework/executables/OpenExecutableOrIconFile.h"
#include "framework/executables/PEObjectFile.h"
#include "framework/utilities/ByteOrder.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

constexpr int kIcon = 3;
constexpr int kIconGroup = 14;

std::span<const BYTE> AsBytes(const std::string& bytes)
{
    return {reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()};
}

std::vector<ResourceId> ListAll(CFileFilter& reader, ResourceId type, int chunk = 2)
{
    std::vector<ResourceId> all;
    const std::unique_ptr<CResourceIterator> iterator = reader.CreateResourceIterator(type);
    if (!iterator)
        return all;
    std::vector<ResourceId> ids(chunk);
    int count = 0;
    while (iterator->GetNext(chunk, ids.data(), count))
        all.insert(all.end(), ids.begin(), ids.begin() + count);
    return all;
}

std::string NameOf(ResourceId id)
{
    return id < 0x10000 ? std::to_string(id) : reinterpret_cast<const char*>(id);
}

std::vector<std::string> ListNames(CFileFilter& reader)
{
    std::vector<std::string> names;
    for (const ResourceId id : ListAll(reader, kIconGroup))
        names.push_back(NameOf(id));
    return names;
}

// Two groups: a small and a large image, and one of the large size only.
std::vector<SampleResource> MakeTwoGroups()
{
    const std::string small = MakeIconDib(MakeTestImage(16));
    const std::string large = MakeIconDib(MakeTestImage(32));
    return {{kIconGroup, 1, {}, MakeGroupDirectory({small, large}, 1)},
            {kIconGroup, 2, {}, MakeGroupDirectory({large}, 3)},
            {kIcon, 1, {}, small},
            {kIcon, 2, {}, large},
            {kIcon, 3, {}, large}};
}

TEST(ExecutableReaders, EachFileFindsItsOwnReader)
{
    const struct
    {
        std::string bytes;
        const char* format; // null for the icon files' reader
    } cases[] = {
        {MakeNEModule(MakeTwoGroups()), "New Executable"},
        {MakePEModule(MakeTwoGroups()), "Portable Executable"},
        {MakeDosProgram(100, {{0, 4}}), "MS-DOS Old Executable"},
        {MakeIconFile({MakeIconDib(MakeTestImage())}), nullptr},
    };
    for (const auto& sample : cases)
    {
        const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconBytes(AsBytes(sample.bytes));
        ASSERT_TRUE(reader);
        const auto* program = dynamic_cast<const CObjectFile*>(reader.get());
        EXPECT_EQ(std::string(program ? program->GetFormatName() : "icon file"),
                  sample.format ? sample.format : "icon file");
    }

    const CTestDirectory folder;
    folder.Write("notes.exe", "This is a text, not a program.\r\nMZ\r\n");
    EXPECT_FALSE(OpenExecutableOrIconFile(folder.Path("notes.exe")));
    EXPECT_FALSE(OpenExecutableOrIconFile(folder.Path("missing.exe")));
}

TEST(ExecutableReaders, ListAndDrawEveryIconGroup)
{
    for (const std::string& module : {MakeNEModule(MakeTwoGroups()), MakePEModule(MakeTwoGroups())})
    {
        const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconBytes(AsBytes(module));
        ASSERT_TRUE(reader);
        EXPECT_EQ(ListAll(*reader, kIconGroup, 1), (std::vector<ResourceId>{1, 2}));
        EXPECT_EQ(ListAll(*reader, kIconGroup, 5), (std::vector<ResourceId>{1, 2}));
        EXPECT_TRUE(ListAll(*reader, 2).empty());

        // Of the group of two, the image of 32 x 32.
        const HICON first = reader->LoadIcon(1);
        EXPECT_EQ(os::ReadIcon(first), MakeTestImage(32));
        EXPECT_EQ(reader->LoadIcon(1), first);
        EXPECT_EQ(os::ReadIcon(reader->LoadIcon(2)), MakeTestImage(32));
        EXPECT_FALSE(reader->LoadIcon(3));
    }
}

TEST(PEObjectFile, ListsNamedGroupsBeforeNumberedOnes)
{
    const std::string image = MakeIconDib(MakeTestImage());
    const std::string group = MakeGroupDirectory({image}, 1);
    const std::string module = MakePEModule({{kIconGroup, 7, {}, group},
                                             {kIconGroup, 0, "ZETA", group},
                                             {kIconGroup, 2, {}, group},
                                             {kIconGroup, 0, "ALPHA", group},
                                             {kIcon, 1, {}, image}});
    CPEObjectFile reader;
    ASSERT_TRUE(reader.Open("", AsBytes(module)));
    EXPECT_EQ(ListNames(reader), (std::vector<std::string>{"ZETA", "ALPHA", "7", "2"}));
    // Names are found whatever their case, as the system finds them.
    EXPECT_EQ(os::ReadIcon(reader.LoadIcon(reinterpret_cast<ResourceId>("alpha"))), MakeTestImage());
    EXPECT_FALSE(reader.LoadIcon(reinterpret_cast<ResourceId>("BETA")));
}

TEST(IconFileFilter, ListsEveryImageInDirectoryOrder)
{
    const std::string file = MakeIconFile(
        {MakeIconDib(MakeTestImage(16)), MakeIconDib(MakeTestImage(32)), MakeIconDib(MakeTestImage(48))});
    CIconFileFilter reader;
    ASSERT_TRUE(reader.Open("", AsBytes(file)));
    EXPECT_EQ(ListAll(reader, kIconGroup), (std::vector<ResourceId>{0, 1, 2}));
    ASSERT_EQ(reader.GetImages().size(), 3u);
    EXPECT_EQ(reader.GetImages()[2].width, 48);
    EXPECT_EQ(reader.GetImages()[2].shape.colorCount, 16);
    const HICON middle = reader.LoadIcon(1);
    EXPECT_EQ(os::ReadIcon(middle), MakeTestImage(32));
    EXPECT_EQ(reader.LoadIcon(1), middle);
    EXPECT_FALSE(reader.LoadIcon(3));
}

TEST(EXEObjectFile, DescribesTheLoadImage)
{
    const std::string program = MakeDosProgram(100, {{1, 2}, {0, 0x60}});
    CEXEObjectFile reader;
    ASSERT_TRUE(reader.Open("", AsBytes(program)));
    EXPECT_EQ(reader.GetStartAddress(), (SegmentOffset{1, 0x12}));
    EXPECT_EQ(reader.GetStackAddress(), (SegmentOffset{0x10, 0x100}));
    EXPECT_EQ(reader.GetLoadImage().size(), 100u);
    EXPECT_EQ(reader.GetParagraphCount(), 7u);
    EXPECT_EQ(reader.GetRelocations(), (std::vector<std::uint32_t>{0x12 + 256, 0x60 + 256}));
    EXPECT_EQ(*reader.GetPointer({1, 3}), 19);
    EXPECT_FALSE(reader.GetPointer({6, 4}));
    EXPECT_EQ(reader.GetSegmentOffsetOfPointer(reader.GetLoadImage().data() + 35), (SegmentOffset{2, 3}));
    EXPECT_EQ(reader.GetSegmentOffsetOfLinear(0x1234), (SegmentOffset{0x123, 4}));
    EXPECT_EQ(reader.GetParagraphBytes(3), 48u);
    EXPECT_TRUE(ListAll(reader, kIconGroup).empty());
}

void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    WriteU32LE(value, bytes.data() + offset);
}

// Each case spoils one offset or size of a sound file; no reader may take what is left.
TEST(ExecutableReaders, RefuseOffsetsAndSizesBeyondTheFile)
{
    const std::string icon = MakeIconFile({MakeIconDib(MakeTestImage())});
    const std::string dos = MakeDosProgram(100, {{1, 2}});
    const std::string ne = MakeNEModule(MakeTwoGroups());
    const std::string pe = MakePEModule(MakeTwoGroups());
    const auto changed = [](std::string bytes, const std::function<void(std::string&)>& change) {
        change(bytes);
        return bytes;
    };
    const struct
    {
        const char* fault;
        std::string bytes;
    } cases[] = {
        {"an image behind the end", changed(icon, [](std::string& b) { PutU32(b, 18, 1u << 20); })},
        {"an image longer than the file", changed(icon, [](std::string& b) { PutU32(b, 14, 800); })},
        {"a mask cut off", icon.substr(0, icon.size() - 8)},
        {"an image header that claims more", changed(icon, [](std::string& b) { PutU32(b, 22, 400); })},
        {"a palette larger than the image", changed(icon, [](std::string& b) { PutU32(b, 22 + 32, 255); })},
        {"a width of 0x7FFFFFFF", changed(icon, [](std::string& b) { PutU32(b, 22 + 4, 0x7FFFFFFF); })},
        {"65535 planes of 65535 bits", changed(icon, [](std::string& b) { PutU32(b, 22 + 12, 0xFFFFFFFF); })},
        {"a relocation outside the image", MakeDosProgram(100, {{6, 3}})},
        {"a relocation table behind the end", changed(dos, [](std::string& b) { b[0x19] = '\x10'; })},
        {"an image longer than the file", dos.substr(0, dos.size() - 10)},
        {"a resource behind the end", ne.substr(0, ne.size() - 16)},
        {"a resource table behind the end", changed(ne, [](std::string& b) { b[0x40 + 0x24] = '\x7F'; })},
        {"a new header behind the end", changed(ne, [](std::string& b) { PutU32(b, 0x3C, 0x7FFFFFFF); })},
        {"resources behind their section", pe.substr(0, pe.size() - 512)},
        {"a resource directory with more entries",
         changed(pe, [](std::string& b) { b[0x200 + 14] = b[0x200 + 15] = '\xFF'; })},
        {"data entries beyond the section's bytes",
         changed(pe, [](std::string& b) { PutU32(b, 0x148, 0x20); })},
    };
    for (const auto& sample : cases)
        EXPECT_FALSE(OpenExecutableOrIconBytes(AsBytes(sample.bytes))) << sample.fault;
}

} // namespace
