/*
 * Runs the fixture's saving steps with the program's real stubs instead of placeholders, for each
 * extractor type and, for installers, each mix of password and folder choice.
 */
#include "tests/archive/formats/zip/sfx/ExtractorTest.h"
#include "tests/support/TestIcons.h"

namespace
{

using RealStubs = ExtractorTest;

TEST_F(RealStubs, HaveRoomForAnIconAndAreNotTakenForArchives)
{
    using enum ExtractorType;
    // Undoes the placeholder source that the fixture has just installed. The destructor sets the
    // same source again, which changes nothing.
    SetExtractorStubSource(m_realStubs);
    for (const ExtractorType type : {Dos, Compact16, Installer16, Installer32})
    {
        // Bit 0 selects the full stub, bit 1 the folder choice, so variant 3 has both. Other types
        // have a single stub and run once.
        for (int variant = 0; variant < (IsInstaller(type) ? 4 : 1); ++variant)
        {
            const bool full = variant & 1;
            const bool folderChoice = variant & 2;
            const UINT id = GetExtractorId(type, full, folderChoice);
            SCOPED_TRACE(id);
            const CRefPtr<CArchiver> archive =
                MakeArchive(type, "A.TXT", Packing(kZipMethodDeflate, full ? "secret" : nullptr));
            archive->SetBoolOption("SEAllowDirectoryChange", folderChoice);
            archive->SetIconOption("SEMainIcon", os::MakeIcon(MakeTestImage()).release());
            Save(archive);

            const std::span<const BYTE> stub = LoadExtractorStub(id);
            // The stub must be copied unchanged, even though an icon was set.
            EXPECT_TRUE(m_dir.Read("a.exe").starts_with(std::string(stub.begin(), stub.end())));
            // Opening has to find the archive behind real program code, whose bytes must not pass
            // for some other format.
            EXPECT_EQ(ListTree(Open("a.exe")), Names{"A.TXT"});
            m_dir.MustRun("unzip -P secret -t a.exe");
        }
    }
}

} // namespace
