#include "framework/executables/NEObjectFile.h"
#include "framework/executables/ObjectFileX.h"
#include "framework/executables/PEObjectFile.h"
#include "framework/filetypes/FileFilterTemplate.h"
#include "tests/framework/executables/ExecutableSamples.h"
#include "tests/framework/executables/ObjectFileXHelpers.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestIcons.h"

#include <gtest/gtest.h>

namespace
{

constexpr const char* kWineFiles = "/usr/lib/i386-linux-gnu/wine/i386-windows/";

TEST(ObjectFileFilters, RecogniseTheirOwnKindOfProgram)
{
    const std::string dos = MakeDosProgram(64, {});
    const std::string ne = MakeNEModule({{3, 1, std::nullopt, MakeIconDib(MakeTestImage())}});
    const std::string pe = MakePEModule({{3, 1, std::nullopt, MakeIconDib(MakeTestImage())}});
    struct Case
    {
        const char* what;
        std::string bytes;
        // Of the first bytes only; the rest are in the stream.
        std::size_t shown;
        bool dosProgram, newExecutable, portable;
    };
    const Case cases[] = {
        {"MS-DOS program", dos, dos.size(), true, false, false},
        {"MS-DOS header of 28 bytes", dos.substr(0, 28), 28, true, false, false},
        {"MS-DOS header of 27 bytes", dos.substr(0, 27), 27, false, false, false},
        {"16-bit module", ne, ne.size(), false, true, false},
        {"16-bit module, its header beyond the bytes shown", ne, 64, false, true, false},
        {"32-bit library", pe, pe.size(), false, false, true},
        {"32-bit library, its header beyond the bytes shown", pe, 64, false, false, true},
        {"Windows header cut at 63 bytes", pe.substr(0, 63), 63, false, false, false},
        {"no MZ", "ZM" + pe.substr(2), pe.size(), false, false, false},
    };
    CEXEObjectFileX dosFilter;
    CNEObjectFileX neFilter;
    CPEObjectFileX peFilter;
    for (const Case& c : cases)
    {
        CDataBuffer buffer(c.bytes.data(), static_cast<int>(c.bytes.size()));
        const CRefPtr<CIOStream> stream = buffer.OpenStream(kModeRead);
        const auto header = AsBytes(c.bytes).first(c.shown);
        EXPECT_EQ(dosFilter.Recognize(stream.Get(), 0, header), c.dosProgram) << c.what;
        EXPECT_EQ(neFilter.Recognize(stream.Get(), 0, header), c.newExecutable) << c.what;
        EXPECT_EQ(peFilter.Recognize(stream.Get(), 0, header), c.portable) << c.what;
    }
}

TEST(ObjectFileFilters, AreRegisteredForTheExecutableModel)
{
    const std::vector<CFileFilterTemplate*> templates = RegisterObjectFileFilters();
    ASSERT_EQ(templates.size(), 3u);
    EXPECT_EQ(RegisterObjectFileFilters(), templates);
    const char* names[] = {"MS-DOS Old Executable", "New Executable", "Portable Executable"};
    for (std::size_t i = 0; i < templates.size(); ++i)
    {
        const CFileFilterTemplate::BoundFilter bound = templates[i]->CreateFilter();
        ASSERT_TRUE(bound.filter && bound.container);
        EXPECT_STREQ(dynamic_cast<CObjectFileX&>(*bound.filter).GetFormatName(), names[i]);
        EXPECT_TRUE(dynamic_cast<CObjectFileData*>(bound.container.get()));
        EXPECT_EQ(bound.filter->GetContainer(), bound.container.get());
    }
}

TEST(ObjectFileFilters, ReadTheStartAndStackOfAnMsDosProgram)
{
    std::string program = MakeDosProgram(256, {{0, 16}});
    Put16(program, 0x0E, 0x10); // SS
    Put16(program, 0x10, 0x80); // SP
    Put16(program, 0x14, 0x12); // IP
    Put16(program, 0x16, 0x03); // CS
    CObjectFileData data;
    ReadModel<CEXEObjectFileX>(program, data);
    EXPECT_EQ(data.m_start, (SegmentOffset{0x03, 0x12}));
    EXPECT_EQ(data.m_stack, (SegmentOffset{0x10, 0x80}));
    EXPECT_TRUE(data.m_resources.empty());
}

// Whatever does not fit leaves the model as it was.
TEST(ObjectFileFilters, RefuseCutAndForeignFiles)
{
    const std::string ne = MakeNEModule({{3, 1, std::nullopt, MakeIconDib(MakeTestImage())}});
    const std::string pe = MakePEModule({{3, 1, std::nullopt, MakeIconDib(MakeTestImage())}});
    const std::string dos = MakeDosProgram(256, {{0, 16}});
    struct Case
    {
        const char* what;
        CObjectFileX* filter;
        std::string bytes;
    };
    CEXEObjectFileX dosFilter;
    CNEObjectFileX neFilter;
    CPEObjectFileX peFilter;
    const Case cases[] = {
        {"16-bit module without its last resource byte", &neFilter, ne.substr(0, ne.size() - 1)},
        {"16-bit module cut in its header", &neFilter, ne.substr(0, 100)},
        {"32-bit library without its last byte", &peFilter, pe.substr(0, pe.size() - 1)},
        {"32-bit library cut in its section table", &peFilter, pe.substr(0, 0x40 + 24 + 224 + 20)},
        {"32-bit library read as a 16-bit module", &neFilter, pe},
        {"16-bit module read as a 32-bit library", &peFilter, ne},
        {"MS-DOS program cut in its image", &dosFilter, dos.substr(0, dos.size() - 1)},
    };
    for (const Case& c : cases)
    {
        CObjectFileData data;
        data.m_moduleName = "KEPT";
        EXPECT_EQ(ArchiverErrorOf([&] { ReadModel(*c.filter, c.bytes, data); }), ArchiveError::Signature) << c.what;
        EXPECT_EQ(data.m_moduleName, "KEPT") << c.what;
        EXPECT_TRUE(data.m_resources.empty()) << c.what;
    }
    // Nothing writes a program of MS-DOS.
    CObjectFileData data;
    CDataBuffer written;
    EXPECT_EQ(ArchiverErrorOf([&] { dosFilter.WriteFrom(&data, written.OpenStream(kModeWrite).Get()); }),
              ArchiveError::BadFilter);
}

// Numbers and names both ways, and the bytes of each resource.
TEST(ObjectFileFilters, WriteA16BitModuleThatReadsBackAndThatWrestoolLists)
{
    CObjectFileData data;
    data.m_moduleName = "SAMPLE";
    data.m_description = "Sample resources";
    const std::string icon = MakeIconDib(MakeTestImage());
    data.m_resources = {
        {ResourceKey::Number(14), ResourceKey::Number(1), MakeBuffer(MakeGroupDirectory({icon}, 1))},
        {ResourceKey::Number(3), ResourceKey::Number(1), MakeBuffer(icon)},
        {ResourceKey::Number(6), ResourceKey::Text("STRINGS"), MakeBuffer(std::string(700, 'x'))},
        {ResourceKey::Text("MYDATA"), ResourceKey::Number(7), MakeBuffer("payload")},
        {ResourceKey::Number(10), ResourceKey::Number(2), MakeBuffer("raw")},
    };
    data.m_resources[4].SetPendingChange({1, 0x4241});
    const std::string module = WriteModel<CNEObjectFileX>(data);

    CObjectFileData back;
    ReadModel<CNEObjectFileX>(module, back);
    EXPECT_EQ(back.m_moduleName, "SAMPLE");
    EXPECT_EQ(back.m_description, "Sample resources");
    ASSERT_EQ(back.m_resources.size(), data.m_resources.size());
    for (std::size_t i = 0; i < data.m_resources.size(); ++i)
    {
        const CDataBuffer expected = data.m_resources[i].GetDataToWrite();
        const CResourceData& read = back.m_resources[i];
        EXPECT_EQ(read.GetType(), data.m_resources[i].GetType()) << i;
        EXPECT_EQ(read.GetName(), data.m_resources[i].GetName()) << i;
        // Lengths are whole units of the alignment.
        ASSERT_GE(read.GetData().GetLength(), expected.GetLength()) << i;
        EXPECT_EQ(ToString(read.GetData()).substr(0, expected.GetLength()), ToString(expected)) << i;
    }
    EXPECT_EQ(ToString(back.m_resources[4].GetData()).substr(0, 3), "rAB");

    CNEObjectFile reader;
    ASSERT_TRUE(reader.Open("", AsBytes(module)));
    EXPECT_EQ(os::ReadIcon(reader.LoadIcon(1)), MakeTestImage());

    const CTestDirectory folder;
    folder.Write("sample.dll", module);
    EXPECT_EQ(folder.MustRun("wrestool -l sample.dll | sed 's/ \\[.*//'"),
              "--type=14 --name=1\n--type=3 --name=1\n--type=6 --name='STRINGS'\n--type='MYDATA' --name=7\n"
              "--type=10 --name=2\n");
    EXPECT_EQ(folder.MustRun("wrestool -x --type=14 --name=1 sample.dll -o icon.ico && icotool -l icon.ico"),
              "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16\n");
    const std::string dump = folder.MustRun("winedump dump -x sample.dll | tr -s ' '");
    for (const char* line : {"Resident name table:\n 0: SAMPLE\n", "Non-resident name table:\n 0: Sample resources\n",
                             "Flags: 8300\n", "Number of segments: 0\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
}

// A resource past 64K units of 4 bytes needs a larger unit.
TEST(ObjectFileFilters, WriteLargeResourcesInLargerUnits)
{
    CObjectFileData data;
    data.m_moduleName = "BIG";
    data.m_resources = {{ResourceKey::Number(10), ResourceKey::Number(1), MakeBuffer(std::string(300000, 'a'))},
                        {ResourceKey::Number(10), ResourceKey::Number(2), MakeBuffer("last")}};
    const std::string module = WriteModel<CNEObjectFileX>(data);
    CObjectFileData back;
    ReadModel<CNEObjectFileX>(module, back);
    ASSERT_EQ(back.m_resources.size(), 2u);
    EXPECT_EQ(back.m_resources[0].GetData().GetLength() / 1000, 300);
    EXPECT_EQ(ToString(back.m_resources[1].GetData()).substr(0, 4), "last");
    const CTestDirectory folder;
    folder.Write("big.dll", module);
    EXPECT_EQ(folder.MustRun("wrestool -x --raw --type=10 --name=2 big.dll | head -c 4"), "last");
}

TEST(ObjectFileFilters, ReadWinesProgramsAsWinedumpDoes)
{
    const CTestDirectory folder;
    for (const char* name : {"notepad.exe", "comdlg32.dll"})
    {
        folder.MustRun(std::string("cp ") + kWineFiles + name + " .");
        CObjectFileData data;
        ReadModel<CPEObjectFileX>(folder.Read(name), data);
        EXPECT_EQ(ListSections(data), ListSectionsWithWinedump(folder, name)) << name;
        EXPECT_EQ(ListImports(data), ListImportsWithWinedump(folder, name)) << name;
        EXPECT_EQ(ListResources(data), ListResourcesWithWrestool(folder, name)) << name;
        EXPECT_NE(folder.MustRun(std::string("winedump ") + name + " | tr -s ' '")
                      .find(FormatHex("entrypoint RVA 0x", data.m_image.entryPoint)),
                  std::string::npos)
            << name;
    }
}

// The sections keep their addresses, so the tables inside them still hold.
TEST(ObjectFileFilters, RewriteA32BitProgramThatKeepsItsTablesAndIcons)
{
    const CTestDirectory folder;
    for (const char* name : {"regedit.exe"})
    {
        folder.MustRun(std::string("cp ") + kWineFiles + name + " .");
        CObjectFileData data;
        ReadModel<CPEObjectFileX>(folder.Read(name), data);
        const std::string rewritten = WriteModel<CPEObjectFileX>(data);
        folder.Write("new.exe", rewritten);

        EXPECT_EQ(ListSectionsWithWinedump(folder, "new.exe"), ListSectionsWithWinedump(folder, name)) << name;
        EXPECT_EQ(ListImportsWithWinedump(folder, "new.exe"), ListImportsWithWinedump(folder, name)) << name;
        EXPECT_EQ(ListResourcesWithWrestool(folder, "new.exe"), ListResourcesWithWrestool(folder, name)) << name;
        const std::string header = folder.MustRun("winedump new.exe | tr -s ' '");
        for (const std::string& line : {std::string("Machine: 014C (i386)"), std::string("SizeOfOptionalHeader: 00E0"),
                                       std::string("Magic 0x10B"), std::string("linker version 3.01"),
                                       std::string("section align 0x1000"), std::string("file align 0x200"),
                                       std::string("required OS version 4.00"),
                                       std::string("subsystem version 4.00"),
                                       FormatHex("entrypoint RVA 0x", data.m_image.entryPoint),
                                       FormatHex("image base 0x", data.m_image.imageBase)})
            EXPECT_NE(header.find(line), std::string::npos) << name << ": " << line;

        CPEObjectFile original;
        CPEObjectFile reader;
        const std::string originalBytes = folder.Read(name);
        ASSERT_TRUE(original.Open("", AsBytes(originalBytes)));
        ASSERT_TRUE(reader.Open("", AsBytes(rewritten)));
        for (const auto& [type, resources] : original.GetResources())
        {
            if (type != 14)
                continue;
            for (const CPEObjectFile::Resource& group : resources)
            {
                const ResourceId id = group.name ? reinterpret_cast<ResourceId>(group.name->GetString()) : group.id;
                EXPECT_EQ(os::ReadIcon(reader.LoadIcon(id)), os::ReadIcon(original.LoadIcon(id))) << name;
            }
        }
    }
}

TEST(ObjectSections, TranslateTheirCharacteristicsBothWays)
{
    struct Case
    {
        std::uint32_t characteristics;
        std::uint32_t kind, attributes, alignment;
    };
    using S = CObjectSectionX;
    const Case cases[] = {
        {0x60000020, S::kCode, S::kReadable | S::kExecutable, 0},
        {0xC0000040, S::kInitialisedData, S::kReadable | S::kWritable, 0},
        {0xC0300080, S::kUninitialisedData, S::kReadable | S::kWritable, 4},
        {0x42000040, S::kInitialisedData, S::kReadable | S::kDiscardable, 0},
        {0xD0100040, S::kInitialisedData, S::kReadable | S::kWritable | S::kShared, 1},
        {0x40E00040, S::kInitialisedData, S::kReadable, 8192},
    };
    for (const Case& c : cases)
    {
        const CObjectSectionX section = CObjectSectionX::FromCharacteristics(c.characteristics);
        EXPECT_EQ(section.m_kind, c.kind) << std::hex << c.characteristics;
        EXPECT_EQ(section.m_attributes, c.attributes) << std::hex << c.characteristics;
        EXPECT_EQ(section.m_alignment, c.alignment) << std::hex << c.characteristics;
        EXPECT_EQ(section.GetCharacteristics(), c.characteristics) << std::hex << c.characteristics;
    }
}

TEST(ResourceIterators, GiveTheResourcesOfTheTypesInTheMask)
{
    CObjectFileData data;
    data.m_resources = {{ResourceKey::Number(3), ResourceKey::Number(1), {}},
                        {ResourceKey::Number(14), ResourceKey::Number(1), {}},
                        {ResourceKey::Text("OWN"), ResourceKey::Number(1), {}},
                        {ResourceKey::Number(3), ResourceKey::Number(2), {}},
                        {ResourceKey::Number(40), ResourceKey::Number(1), {}}};
    CResourceIteratorX iterator(data, 1u << 3 | 1u << 5);
    ResourceId places[4];
    int count = 0;
    ASSERT_TRUE(iterator.GetNext(4, places, count));
    EXPECT_EQ(std::vector<ResourceId>(places, places + count), (std::vector<ResourceId>{0, 3}));
    EXPECT_FALSE(iterator.GetNext(4, places, count));
    EXPECT_EQ(CResourceIteratorX(data, 1u << 14).Next(), &data.m_resources[1]);
    EXPECT_EQ(CResourceIteratorX(data, 0xFFFFFFFF).Next(), &data.m_resources[0]);
    EXPECT_EQ(CSectionIteratorX().Next(), nullptr);
}

} // namespace
