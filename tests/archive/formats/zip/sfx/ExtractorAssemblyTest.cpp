/*
 * Checks how a self-extractor is put together: the stub, for installer types a packed settings
 * block, then the Zip archive. The tests save a.exe through ExtractorTest with placeholder stubs
 * whose length is s_stubSize, and change that length to move what follows. InspectSettings finds
 * the block by the same variable, so it must still hold the value used for the last save. The
 * remaining tests look at limits, at signatures that could mislead a reader, and at reopening what
 * was saved.
 */
#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "framework/utilities/Environment.h"
#include "platform/ScopeExit.h"
#include "resources/strings/extractor.h"
#include "sfx/engine/SfxLayout.h"
#include "tests/archive/formats/zip/sfx/ExtractorTest.h"
#include "tests/support/TestIcons.h"

#include <algorithm>

namespace
{

using enum ExtractorType;

// A format that believes its signature.
class CCredulousArchiver : public CArchiver
{
    // The run-time class information is what RegisterArchiverClass receives further down.
    DECLARE_DYNCREATE(CCredulousArchiver)

public:
    bool TestSignature(CIOStream&, FileSize, std::span<const BYTE>, FileSize&) override { return true; }
};

IMPLEMENT_DYNCREATE(CCredulousArchiver, CArchiver)

class ExtractorAssembly : public ExtractorTest
{
protected:
    // Checks the header, then prints the expression, which may use the fields of the block.
    std::string InspectSettings(const std::string& expression) const
    {
        // The 12 header bytes are two magic words, the CRC and the size of the inflated block; raw
        // deflate data follows. What the inflater leaves unused must begin exactly at the first
        // PK\3\4, which proves both that the archive follows directly and that no such signature
        // occurs earlier in the settings. The block opens with 11 numbers: flags, kind, seven
        // string offsets, the icon offset and a zero. Decoding as Latin-1 maps each byte to one
        // character, so string lengths are byte counts.
        return RunPython("data = open('a.exe', 'rb').read()[" + std::to_string(s_stubSize) + ":]\n" +
                         "magic = struct.pack('<HH', " + std::to_string(SFX_SETTINGS_MAGIC_LOW) + ", " +
                         std::to_string(SFX_SETTINGS_MAGIC_HIGH) + R"()
crc, size = struct.unpack_from('<4xII', data)
inflater = zlib.decompressobj(-15)
block = inflater.decompress(data[12:])
assert (data[:4], crc, size) == (magic, zlib.crc32(block), len(block))
assert data.index(b'PK\3\4') == len(data) - len(inflater.unused_data)
flags, kind, *offsets, icon, reserved = struct.unpack_from('<11I', block)
assert reserved == 0
strings = [block[offset:block.index(0, offset)].decode('latin-1') for offset in offsets]
end = offsets[6] + len(strings[6]) + 1
print()" + expression + ", end='')");
    }

    static CString MakeNoiseText(int length)
    {
        std::string text = RandomBytes(length);
        // The strings of the block end at a zero byte, so one inside the noise would cut the text
        // short.
        std::ranges::replace(text, '\0', ' ');
        return CString(text);
    }

    static std::string Text(UINT id) { return LoadResourceString(id).GetString(); }
};

TEST_F(ExtractorAssembly, ToolsAndWeReadTheArchiveAndCanSaveItAgain)
{
    Save(Pack());
    m_dir.MustRun("unzip -t a.exe && 7z t a.exe");
    const std::string first = m_dir.Read("a.exe");

    const CRefPtr<CArchiver> reopened = Open("a.exe");
    ExpectSameFiles(reopened);
    Save(reopened);
    // Saving what was opened from a.exe must not stack a second stub or settings block on the
    // first. EXPECT_TRUE keeps a failure from printing two binaries.
    EXPECT_TRUE(m_dir.Read("a.exe") == first);

    m_dir.Write("in/new.txt", "new");
    AddEntry(reopened, "new.txt", "new");
    reopened->SetIntOption("SEExtractorType", static_cast<int>(Dos));
    Save(reopened);
    m_dir.MustRun("unzip -t a.exe && 7z t a.exe");
    ExpectSameFiles(reopened);

    // Without the extractor options the same archive loses its stub: the file starts with PK
    // instead of MZ.
    SaveTestArchive(reopened, m_dir, "plain.zip");
    EXPECT_TRUE(m_dir.Read("plain.zip").starts_with("PK"));
    ExpectSameFiles(Open("plain.zip"));
}

TEST_F(ExtractorAssembly, TheFirstPartHoldsTheStubAndTheFirstHeader)
{
    const CRefPtr<CArchiver> archive = Pack();
    // The constructor has set 100, which is raised here before the first save. A part of 9200
    // bytes leaves 200 behind the stub, too few for the settings and the first header; 12000 is
    // enough for them.
    s_stubSize = 9000;
    EXPECT_EQ(FailureOfSave(archive, s_stubSize + 200), Text(IDS_ERR_SFX_PART_TOO_SMALL));
    Save(archive, 12000);
    // PK\7\b is the mark of a split archive and stands right before the first local header.
    EXPECT_NE(m_dir.Read("a.exe").find("PK\7\bPK\3\4"), std::string::npos);
    EXPECT_TRUE(m_dir.Exists("a2.zip"));
    ExpectSameFiles(Open("a.exe"));
}

TEST_F(ExtractorAssembly, TheSettingsHoldTheTexts)
{
    const CRefPtr<CArchiver> archive = MakeArchive(Installer32);
    // Each option gets its own name as its text, so the joined output shows which slot it landed
    // in. The second slot belongs to none of them and stays empty.
    for (const char* option :
         {"SEGreetingText", "SEHelpText", "SEMainText", "SEDirectoryString", "SECommand", "SEWaitModule"})
        archive->SetStringOption(option, option);
    Save(archive);
    // The first string starts at 44, behind 11 numbers of 4 bytes. Icon 0 means there is none, and
    // size - end of 0 that nothing follows the strings.
    EXPECT_EQ(InspectSettings("offsets[0], icon, size - end, '|'.join(strings)"),
              "44 0 0 SEGreetingText||SEHelpText\n\n\n\nMade with Quorlen32, version " +
                  std::string(GetFileVersionText()) +
                  "\nVORN\nwww.vorn.example|SEMainText|SEDirectoryString|SECommand|SEWaitModule");
}

TEST_F(ExtractorAssembly, TheSettingsHoldFlagsAndDestination)
{
    // Each flag is set alone, to pin its bit. The directory option shifts by one for 0 to 2,
    // giving 1 to 3, while -1 becomes 4 and 3 becomes 0.
    const std::tuple<const char*, int, const char*> cases[] = {{"SEAutoExtract", 0, "1 1"},
                                                               {"SEUseCtl3D", 1, "2 2"},
                                                               {"SEAutoOverwrite", 2, "4 3"},
                                                               {"SEAutoDeleteTemp", -1, "8 4"},
                                                               {"SEAllowDirectoryChange", 3, "16 0"}};
    for (const auto& [flag, directory, expected] : cases)
    {
        const CRefPtr<CArchiver> archive = MakeArchive(Installer16);
        archive->SetBoolOption(flag, true);
        archive->SetIntOption("SEDirectoryOption", directory);
        Save(archive);
        EXPECT_EQ(InspectSettings("flags, kind"), expected);
    }
}

TEST_F(ExtractorAssembly, TheIconHasTheFormOfTheStubThatIsUsed)
{
    const CRefPtr<CArchiver> archive = MakeArchive(Installer16);
    archive->SetIconOption("SEMainIcon", os::MakeIcon(MakeTestImage()).release());
    Save(archive);
    // The form for a 16-bit stub follows the strings directly: a word with the length 1020, then
    // that many bytes starting with MZ, 1022 in all.
    EXPECT_EQ(InspectSettings("icon - end, size - icon, struct.unpack_from('<H2s', block, icon)"),
              "0 1022 (1020, b'MZ')");

    // The long name makes the save switch to a 32-bit stub, so the icon has to change its form
    // although the chosen type is still Installer16.
    AddEntry(archive, "verylongname.txt", "");
    Save(archive);
    // Now it is a bare icon image, aligned to 8 bytes counted from the end of the 44-byte header.
    // The bitmap header gives its own size 40, width 32 and the doubled height 64 for image and
    // mask. For 16 colours that makes 40 + 64 + 512 + 128 = 744 bytes.
    EXPECT_EQ(InspectSettings("(icon - 44) % 8, size - icon, struct.unpack_from('<3I', block, icon)"),
              "0 744 (40, 32, 64)");
}

TEST_F(ExtractorAssembly, RefusesToPutTheArchiveWhereTheStubDoesNotSearch)
{
    for (const auto& [type, lastOffset] : {std::pair{Installer16, SFX_SEARCH_LIMIT_16 - SFX_SIGNATURE_SIZE},
                                           {Installer32, SFX_SEARCH_LIMIT_32 - SFX_SIGNATURE_SIZE}})
    {
        const CRefPtr<CArchiver> archive = MakeArchive(type);
        Save(archive, 100000);
        // Lengthens the stub by the distance that the first local header still has to the last
        // permitted offset. The next save puts it exactly there and succeeds; one byte more must
        // fail.
        s_stubSize += lastOffset - static_cast<int>(m_dir.Read("a.exe").find("PK\3\4"));
        EXPECT_EQ(FailureOfSave(archive, 100000), "");
        ++s_stubSize;
        EXPECT_EQ(FailureOfSave(archive, 100000), Text(IDS_ERR_SFX_SETTINGS_TOO_LARGE));
        // The next type measures from the placeholder's usual length again.
        s_stubSize = kStubSize;
    }
}

TEST_F(ExtractorAssembly, RefusesSettingsThatInflateBeyondTheMemoryOfA16BitStub)
{
    for (const ExtractorType type : {Installer16, Installer32})
    {
        const CRefPtr<CArchiver> archive = MakeArchive(type);
        // A run of one letter packs to very little, so the refusal has to come from the inflated
        // size.
        archive->SetStringOption("SEHelpText", CString('x', 20000));
        EXPECT_EQ(FailureOfSave(archive), type == Installer16 ? Text(IDS_ERR_SFX_SETTINGS_TOO_LARGE) : "");
    }
}

TEST_F(ExtractorAssembly, NoSignatureShowsInSettingsThatDoNotCompress)
{
    const CRefPtr<CArchiver> archive = MakeArchive(Installer32);
    for (const char* option : {"SEGreetingText", "SEHelpText"})
        archive->SetStringOption(option, "");
    const CString noise = MakeNoiseText(12000);
    archive->SetStringOption("SEMainText", noise + "mark");
    Save(archive);
    ASSERT_NE(m_dir.Read("a.exe").find("mark"), std::string::npos) << "the block has to be a stored one";

    archive->SetStringOption("SEMainText", noise + "PK\3\4");
    Save(archive);
    // InspectSettings itself asserts that PK\3\4 does not show before the archive. The length,
    // 12000 + 4, proves that the text was kept whole and only its packed form avoids the
    // signature.
    EXPECT_EQ(InspectSettings("len(strings[3])"), "12004");

    // The number spells "mark" in ASCII. The class accepts whatever carries that signature, so if
    // the bytes showed in the settings, opening a.exe could end up with this format.
    constexpr FormatSignature kMark = {4, 0x6D61726B};
    RegisterArchiverClass(kMark, false, RUNTIME_CLASS(CCredulousArchiver));
    // Unregistering clears the registered classes, so the real formats have to be registered
    // again, even if a check throws.
    const CScopeExit forgetFormat([] {
        UnregisterArchiverClasses();
        RegisterArchiveFormats();
    });
    archive->SetStringOption("SEMainText", noise + "mark");
    Save(archive);
    EXPECT_EQ(ListTree(Open("a.exe")), Names{"README.TXT"});
}

TEST_F(ExtractorAssembly, NamesAreInTheCodePageThatTheStubsUse)
{
    RunPython("with zipfile.ZipFile('a.zip', 'w') as z: z.writestr('caf\\xe9.txt', 'x')");
    Save(Open("a.zip"));
    // The name is followed directly by the stored data "x". In an ordinary Zip file \xE9 would be
    // written as 0x82 of code page 437.
    EXPECT_NE(m_dir.Read("a.exe").find("caf\xE9.txtx"), std::string::npos);
    EXPECT_EQ(ListTree(Open("a.exe")), Names{"caf\xE9.txt"});
}

} // namespace
