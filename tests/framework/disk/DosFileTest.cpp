/*
 * Runs the DOS file system against a test directory and compares what the file objects say with
 * what the directory itself holds. The fixture pairs that directory with its file object: tests
 * put files in place through one and act through the other. Errors arrive as exceptions, which
 * FileErrorOf and FailureOf turn into values to compare. The closing directory listings also show
 * that a refused operation left nothing behind.
 */
#include "framework/disk/DosFileSystem.h"
#include "framework/icons/IconCache.h"
#include "framework/streams/IOStream.h"
#include "platform/ScopeExit.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"

// GoogleTest builds a new fixture for each test, so no test sees another's files. The folder is
// made from the directory, so the directory has to be declared first.
class LocalDisk : public testing::Test
{
protected:
    CTestDirectory dir;
    const CRefPtr<CTessaryFile> folder = DiskFile(dir);
};

TEST_F(LocalDisk, CreatingGoesByTheDiskAlsoForFilesInUse)
{
    dir.Write("a", "old");
    const CRefPtr<CTessaryFile> known = folder->FindChild("a");
    // "A" meets the existing "a": case does not tell names apart, and without an IfExists choice
    // an existing file is an error.
    EXPECT_EQ(FileErrorOf([&] { folder->CreateChild("A"); }), FileErrorClass::AlreadyExists);
    // Keep leaves the three bytes of "old" in place. Truncate empties the file and hands back the
    // very object found before, so holders of the old reference see the change.
    EXPECT_EQ(folder->CreateChild("a", 0, IfExists::Keep)->GetSize(), 3);
    EXPECT_EQ(folder->CreateChild("a", 0, IfExists::Truncate), known);
    EXPECT_EQ(dir.Read("a"), "");

    // The reference keeps the object alive after its file is gone. The name is then free, even for
    // a directory, and once that directory has it the temporary variant must pick a name of its
    // own.
    known->Delete();
    EXPECT_FALSE(known->Exists());
    EXPECT_FALSE(folder->FindChild("a"));
    EXPECT_TRUE(folder->CreateChild("a", kAttrDirectory)->IsDirectory());
    EXPECT_EQ(folder->CreateChildOrTemporary("a")->GetName().Left(2), "PF");
}

TEST_F(LocalDisk, NamesCannotLeaveTheirFolderOrReachADevice)
{
    const CRefPtr<CTessaryFile> inner = folder->CreateChild("inner", kAttrDirectory);
    EXPECT_EQ(FileErrorOf([&] { inner->CreateChild("..\\x"); }), FileErrorClass::BadPath);
    // Aux names a device on Windows whatever its extension, so an X goes behind the stem: Aux.txt
    // becomes AuxX.txt.
    const CRefPtr<CTessaryFile> file = inner->CreateChild("Aux.txt");
    EXPECT_EQ(FileErrorOf([&] { file->Rename("../x"); }), FileErrorClass::BadPath);
    EXPECT_EQ(dir.List(), (Names{"inner/", "inner/AuxX.txt"}));
}

// A file made and opened in one step keeps every rule of CreateChild: nothing in the way is touched.
TEST_F(LocalDisk, FilesMadeForWritingKeepTheRulesOfCreating)
{
    CRefPtr<CTessaryFile> file;
    const CRefPtr<CIOStream> stream = folder->CreateChildForWriting("Aux.txt", kModeWrite, nullptr, nullptr, file);
    EXPECT_EQ(file->GetName(), "AuxX.txt");
    EXPECT_EQ(stream->GetOwner(), file);
    // Nobody else may use it before it is whole.
    EXPECT_EQ(FileErrorOf([&] { file->OpenStream(kModeSharedRead, nullptr, nullptr); }),
              FileErrorClass::SharingViolation);
    stream->Write("new", 3);
    stream->CloseAndFinish();
    EXPECT_EQ(dir.Read("AuxX.txt"), "new");

    dir.Write("old", "kept");
    dir.Write("sub/x", "");
    const CRefPtr<CTessaryFile> sub = DiskFile(dir, "sub");
    CRefPtr<CTessaryFile> none;
    // "OLD" meets a file in another case and "sub" meets a directory; both count as being in the
    // way.
    for (const char* name : {"OLD", "sub"})
        EXPECT_EQ(FileErrorOf([&] { folder->CreateChildForWriting(name, kModeWrite, nullptr, nullptr, none); }),
                  FileErrorClass::AlreadyExists)
            << name;
    EXPECT_EQ(FileErrorOf([&] { sub->CreateChildForWriting("..\\y", kModeWrite, nullptr, nullptr, none); }),
              FileErrorClass::BadPath);
    EXPECT_EQ(dir.Read("old"), "kept");
    EXPECT_EQ(dir.List(), (Names{"AuxX.txt", "old", "sub/", "sub/x"}));
}

TEST_F(LocalDisk, RenamingNeverOverwritesAndReplacingDoes)
{
    dir.Write("sub/a", "a");
    dir.Write("sub/b", "b");
    const CRefPtr<CTessaryFile> file = DiskFile(dir, "sub/a");
    EXPECT_EQ(FileErrorOf([&] { file->Rename("b"); }), FileErrorClass::AlreadyExists);
    // Now a takes the place of b, and the same object goes by the new name. It also follows when
    // its parent is renamed, as the next lookup shows.
    file->Replace("b");
    file->GetParent()->Rename("moved");
    EXPECT_EQ(DiskFile(dir, "moved/b"), file);
    EXPECT_EQ(ReadAll(file), "a");
    EXPECT_EQ(dir.List(), (Names{"moved/", "moved/b"}));
}

TEST_F(LocalDisk, PathsAreFollowedOrMade)
{
    // The message names the first missing step, a, not the whole path.
    EXPECT_EQ(FailureOf([&] { folder->FindByPath("a\\b"); }), "File not found (a).");
    const CRefPtr<CTessaryFile> made = folder->FindByPath("a/b/", '/', true);
    EXPECT_EQ(made->GetPath('\\'), dir.Path("a/b"));

    CString lastName;
    bool endsWithSeparator = false;
    // Makes the directories before the last name and hands that name back uncreated. Here a
    // exists, c is made, and aux comes back as the harmless auxX. The leading separator does not
    // lead out of the folder.
    EXPECT_EQ(folder->CreatePath("\\a\\c\\aux\\", lastName, endsWithSeparator)->GetPath('\\'),
              dir.Path("a/c"));
    EXPECT_EQ(lastName, "auxX");
    EXPECT_TRUE(endsWithSeparator);

    // The working directory belongs to the whole process, so it must be put back for later tests.
    // The capture reads it before the next line changes it.
    const CScopeExit restore([previous = os::GetWorkingDirectory()] { os::SetWorkingDirectory(previous); });
    os::SetWorkingDirectory(dir.Path("a"));
    // Without its first two characters, the drive, the path still leads to the same object.
    EXPECT_EQ(g_dosFileSystem.FindByPath(dir.Path("a/b").Mid(2)), made);
    EXPECT_TRUE(g_dosFileSystem.FindByPath("b")->IsSameFile(made));
    EXPECT_EQ(g_dosFileSystem.FindByPath("\\\\server\\share")->GetParent()->GetName(), "\\\\server");
}

TEST_F(LocalDisk, NewItemsAreNumbered)
{
    for (int i = 0; i < 3; ++i)
        folder->CreateNewItem(true);
    folder->CreateNewItem(false);
    // Files and folders are counted apart, so the file gets no number. A space sorts before a
    // slash, which puts the numbered folders first.
    EXPECT_EQ(dir.List(), (Names{"New File", "New Folder (2)/", "New Folder (3)/", "New Folder/"}));
}

TEST_F(LocalDisk, OnlyUpperCaseDosNamesAreSoftened)
{
    // FILE1234 fills the eight characters of a DOS name and is softened; FILE12345 has nine, and
    // Mixed has small letters already.
    for (const char* name : {"A.B", "FILE1234.DOC", "FILE12345.DOC", "Mixed.TXT"})
        dir.Write(name, "");
    EXPECT_EQ(ListTree(folder), (Names{"A.B", "FILE12345.DOC", "File1234.doc", "Mixed.TXT"}));
}

TEST_F(LocalDisk, AttributesAndTypesAreTold)
{
    const CRefPtr<CTessaryFile> file = folder->CreateChild("notes.q32");
    file->SetDosAttributes(os::kAttributeReadOnly);
    EXPECT_TRUE(file->IsReadOnly());
    EXPECT_EQ(FileErrorOf([&] { file->Delete(); }), FileErrorClass::AccessDenied);
    EXPECT_EQ(folder->GetDosAttributes() & os::kAttributeDirectory, 0u);
    // 0x13 has bits 0, 1 and 4 set, and the text has letters at just these places, with blanks for
    // the clear bits 2 and 3.
    EXPECT_EQ(FormatAttributesText(0x13), "IR  S");
    EXPECT_EQ(file->GetTypeInfo(16).typeText, "Q32 File");
    EXPECT_EQ(folder->GetTypeInfo(32).typeText, "File Folder");
}

TEST_F(LocalDisk, VolumesAreFoundFromAnyFileOnThem)
{
    const CTestDirectory floppy(Drive::Removable);
    EXPECT_TRUE(DiskFile(floppy)->IsRemovable());
    EXPECT_FALSE(folder->IsRemovable());
    EXPECT_GT(folder->GetFreeSpace(), 0);
    // The bound is the largest signed 32-bit number, which must hold however large the disk is.
    EXPECT_LE(folder->GetFreeSpace(), 2147483647);
}

TEST(JapaneseLocalDisk, HalfACharacterCannotSwallowASeparator)
{
    const CTestDirectory dir;
    // In the Japanese code page 0x95 is the first half of a character. Left at the end of a name,
    // it would take a following separator as its second half.
    EXPECT_EQ(DiskFile(dir)->MakeSafeChildName("a\x95"), "a_");
    // Here 0x95 0x5C is one whole character whose second byte equals a backslash, so the path has
    // two steps, not three. The disk shows that character in UTF-8.
    DiskFile(dir)->FindByPath("\x95\x5C\\b", '\\', true);
    EXPECT_EQ(dir.MustRun("find . -name b"), "./\xE8\xA1\xA8/b\n");
}
