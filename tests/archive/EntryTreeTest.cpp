/*
 * Checks the tree of entries that an archive keeps in memory: how paths turn into folders and
 * names, which limits and refusals guard it, and what an edit leaves behind. Entries come from
 * CreateEntryForPath, CreateChild or AddEntry and are then looked up by path, so many tests
 * compare the listing of the whole tree. Later steps of a test often build on the entries that
 * earlier ones made, so their order matters.
 */
#include "archive/ArchiveAccumulator.h"
#include "framework/icons/IconCache.h"
#include "tests/archive/PlainArchiver.h"

using EntryTree = PlainArchiveTest;

TEST_F(EntryTree, NoPathLeadsOutOfTheArchive)
{
    // Paths are split at '/', empty and "." parts vanish, and a ".." part turns into "__" instead
    // of climbing: "a/../../y" becomes "a/__/__/y". A colon is replaced after a leading drive
    // letter but kept in "t:1". The explicit length 6 keeps the zero byte inside the string; the
    // part ends there, which leaves "..", and that becomes "__" too.
    const std::pair<CString, const char*> cases[] = {
        {"a/b", "a/b"},           {"./c//.profile", "c/.profile"},
        {"../x", "__/x"},         {"a/../../y", "a/__/__/y"},
        {"//abs", "abs"},         {"..\\z", ".._z"},
        {"C:\\w", "C__w"},        {"d:/v", "d_/v"},
        {"a/t:1", "a/t:1"},       {"AUX/aux", "AUXX/auxX"},
        {{"..\0x/n", 6}, "__/n"}, {"", "Untitled"},
    };
    for (const auto& [path, safePath] : cases)
        EXPECT_EQ(archive->CreateEntryForPath(path)->GetPath('/'), safePath);

    // Rename takes one name and not a path, so the slash is replaced and the entry stays where it
    // is.
    GetEntry(archive, "abs")->Rename("../up");
    EXPECT_TRUE(archive->HasChildNamed(".._up"));
}

TEST_F(EntryTree, OpeningTellsWhichNamesWereChanged)
{
    // Dropping "./" is not worth a report, so "./fine" is missing from the list of renamed
    // entries. Names changed while opening do not count as an edit either.
    dir.Write("a.plain", "0 0 ./fine\n0 0 ../x\n0 0 /y\n\n");
    archive->OpenArchive(DiskFile(dir, "a.plain"), 0, &progress);
    EXPECT_EQ(progress.renamed, (Names{"../x -> __/x", "/y -> y"}));
    EXPECT_FALSE(archive->IsModified());
}

TEST_F(EntryTree, FolderRecordsMergeAndFilesOfOneNameAreAllKept)
{
    // A path that ends in '/' names a folder and gives back the one that "d/f" has already made.
    // "./" has no part left and gives null. A second "d/f" is kept beside the first under another
    // extension, which makes two files.
    const CRefPtr<CArchiverFile> first = archive->CreateEntryForPath("d/f");
    EXPECT_EQ(archive->CreateEntryForPath("d/").Get(), first->GetParent().Get());
    EXPECT_FALSE(archive->CreateEntryForPath("./"));
    EXPECT_EQ(archive->CreateEntryForPath("d/f")->GetExtension(), "TMP");
    EXPECT_EQ(archive->GetFileCount(), 2);
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateEntryForPath("d/f/g"); }), ArchiveError::FileInsideFile);
}

TEST_F(EntryTree, LimitsHold)
{
    // 30000 levels in one path are refused with an error that the caller can catch.
    CString deep;
    for (int i = 0; i < 30000; ++i)
        deep += "d/";
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateEntryForPath(deep); }), ArchiveError::BadEntry);

    // One file and no folder are allowed. A path then loses its folders rather than fail, so
    // "a/b/c" becomes "c" and uses up the one file, while a direct CreateChild beyond a limit
    // throws.
    archive->SetCountLimits(1, 0);
    EXPECT_EQ(archive->CreateEntryForPath("a/b/c")->GetPath('/'), "c");
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateChild("x"); }), ArchiveError::TooManyFiles);
    EXPECT_EQ(ArchiveErrorOf([&] { archive->CreateChild("x", kAttrDirectory); }),
              ArchiveError::TooManyDirectories);
    // The copy lands on the "c" that exists and adds no entry, so the full count does not stop it.
    TempFile("\1new", "c")->CopyTo(archive, {}, &plain, &progress);
    EXPECT_EQ(ReadAll(GetEntry(archive, "c")), "\1new");

    // The first limit is for the archive's comment and the second for an entry's: "abcde" and
    // "abc" remain of the seven characters.
    archive->SetCommentLimits(5, 3);
    archive->SetComment("abcdefg");
    GetEntry(archive, "c")->SetComment("abcdefg");
    EXPECT_EQ(archive->GetComment() + GetEntry(archive, "c")->GetComment(), "abcdeabc");
}

TEST_F(EntryTree, ShortNamesAreUniqueInTheirFolder)
{
    // All of these go into one folder, so each result depends on the rows before it. "readme.txt"
    // clashes with README.TXT because case does not count, and gets "~0". "Long file name.text"
    // loses its spaces, is cut to six characters to make room for the number, and keeps three of
    // its extension. The leading dot of ".profile" starts no extension.
    const std::pair<const char*, const char*> cases[] = {{"Readme.txt", "README.TXT"},
                                                         {"readme.txt", "README~0.TXT"},
                                                         {"Long file name.text", "LONGFI~0.TEX"},
                                                         {"Long file two.text", "LONGFI~1.TEX"},
                                                         {".profile", "PROFIL~0"},
                                                         {"a+b.c", "AB0.C"}};
    for (const auto& [name, shortName] : cases)
        EXPECT_EQ(archive->CreateChild(name)->GetShortName(), shortName);
}

TEST_F(EntryTree, AFullFolderOfSimilarNamesIsHandledInLinearTime)
{
    // All the names shorten to the same letters. Trying numbers from 0 for each would take about
    // 450 million attempts (30000 * 29999 / 2). The last number has five digits, so only "AL" fits
    // before it in eight characters.
    constexpr int kCount = 30000;
    for (int i = 0; i < kCount; ++i)
        archive->CreateEntryForPath(FormatText("folder/a long name %d", i));
    EXPECT_EQ(GetEntry(archive, "folder/a long name 29999")->GetShortName(), "AL~29999");
    GetEntry(archive, "folder")->Delete();
    EXPECT_EQ(archive->GetFileCount() + archive->GetDirectoryCount(), 0);
}

TEST_F(EntryTree, EveryEditMarksTheArchiveAsModified)
{
    // Each edit works on what the one before left: the entry becomes "d/g", then "g" at the root.
    // There CreateChild with Truncate has to reuse it, since a second "g" would outlive the Delete
    // and show up in the listing below.
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "d/f", "data");
    const std::function<void()> edits[] = {
        [&] { entry->Rename("g"); },
        [&] { entry->SetAttributes(kAttrHidden, kAttrHidden); },
        [&] { entry->SetComment("x"); },
        [&] { entry->MoveTo(archive, &plain, &progress); },
        [&] { archive->CreateChild("g", 0, IfExists::Truncate); },
        [&] { entry->Delete(); },
    };
    for (const auto& edit : edits)
    {
        archive->ClearModified();
        edit();
        // The difference of the pointers is the index of the edit that failed.
        EXPECT_TRUE(archive->IsModified()) << &edit - edits;
    }
    EXPECT_EQ(ListTree(archive), Names{"d/"});

    // The root's own name is no part of the contents, so changing it leaves nothing to save.
    archive->ClearModified();
    archive->Rename("the root");
    EXPECT_FALSE(archive->IsModified());
}

TEST_F(EntryTree, EditsThatWouldLoseEntriesAreRefused)
{
    // "g" would take the name of the folder "e" beside it, and "d" would move into its own
    // subfolder, which would cut both off from the root. The listing shows that a refusal leaves
    // the tree as it was.
    AddEntry(archive, "d/e/f", "1");
    AddEntry(archive, "d/g", "2");
    EXPECT_EQ(ArchiveErrorOf([&] { GetEntry(archive, "d/g")->Rename("e"); }), ArchiveError::NameExists);
    EXPECT_TRUE(
        FileErrorOf([&] { GetEntry(archive, "d")->MoveTo(GetEntry(archive, "d/e"), &plain, &progress); }));
    EXPECT_EQ(ListTree(archive), (Names{"d/", "d/e/", "d/e/f", "d/g"}));
}

TEST_F(EntryTree, AnEntryThatOutlivesItsArchiveFailsCleanly)
{
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "d/f", "data");
    entry->SetPassword("secret");
    // Drops the fixture's reference while the entry is still held. The entry must then have no
    // parent, and reading it must end in an ordinary file error.
    archive = nullptr;
    EXPECT_FALSE(entry->GetParent());
    EXPECT_EQ(FileErrorOf([&] { ReadAll(entry); }), FileErrorClass::NotFound);
}

TEST_F(EntryTree, PasswordsReachAFoldersContentsAndAreRemembered)
{
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "d/f", "");
    // The folder's password replaces the one that the file had. "b" belongs to no entry any more,
    // yet the iterator still gives it beside "a".
    entry->SetPassword("b");
    GetEntry(archive, "d")->SetPassword("a");
    EXPECT_EQ(entry->GetPassword(), "a");

    CString known;
    for (CPasswordIterator passwords = archive->CreatePasswordIterator(); passwords.Next();)
        known += passwords.GetCurrent();
    EXPECT_EQ(known, "ab");
}

TEST_F(EntryTree, OptionsHaveDefaultsUntilTheyAreSet)
{
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "f", "");
    // An option that was never set reads as its default. HasOption tells the two apart, unless its
    // second argument asks it to count defaults as well.
    EXPECT_EQ(entry->GetIntOption("MacFileType"), 0x3F3F3F3F);
    EXPECT_FALSE(entry->HasOption("MacFileType"));
    EXPECT_TRUE(entry->HasOption("MacFileType", true));

    EXPECT_EQ(archive->GetIntOption("SEExtractorType"), 3);
    EXPECT_EQ(archive->GetStringOption("SEHelpText"), "This is text to help the user.");
    // Zero and the empty string are values like others: once set they must hide the default, not
    // bring it back.
    archive->SetIntOption("SEExtractorType", 0);
    archive->SetStringOption("SEHelpText", "");
    EXPECT_EQ(archive->GetIntOption("SEExtractorType"), 0);
    EXPECT_EQ(archive->GetStringOption("SEHelpText"), "");
}

TEST_F(EntryTree, IconsComeFromTheProgramWhereTheSystemHasNone)
{
    EXPECT_EQ(archive->GetIconLocation(false).index, IDI_ARCHIVE);
    EXPECT_EQ(archive->CreateChild("d", kAttrDirectory)->GetIconLocation(true).index, IDI_OPEN_FOLDER);
    // The extension is matched in either case. One that nobody knows gets the general icon, and
    // the display name goes without it.
    EXPECT_EQ(archive->CreateChild("setup.EXE")->GetIconLocation(false).index, IDI_PROGRAM_FILE);
    const IconLocation unknown = archive->CreateChild("notes.q32")->GetIconLocation(false);
    EXPECT_EQ(unknown.index, IDI_UNKNOWN_FILE);
    EXPECT_EQ(unknown.displayName, "notes");
}

TEST_F(EntryTree, AChangeListCollectsOnlyWhileItLives)
{
    // TakeChanges empties the list, so the second call finds nothing. Once the list is released,
    // adding "g" must not try to reach it. The list of the entry itself gets that entry's changes
    // in the order they were made.
    CRefPtr<CFSChangeList> list = archive->CreateChangeList();
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "f", "");
    const CRefPtr<CFSChangeList> entryList = entry->CreateChangeList();
    EXPECT_TRUE(list->TakeChanges()->Next());
    EXPECT_FALSE(list->TakeChanges()->Next());
    list = nullptr;
    AddEntry(archive, "g", "");

    entry->Rename("h");
    entry->Delete();
    std::vector<ChangeCode> codes;
    for (const auto changes = entryList->TakeChanges(); changes->Next();)
        codes.push_back(changes->GetChangeCode());
    EXPECT_EQ(codes, (std::vector{ChangeCode::Renamed, ChangeCode::Deleted}));
}

TEST_F(EntryTree, TheAccumulatorAddsUpASelection)
{
    const CRefPtr<CArchiverFile> file = AddEntry(archive, "f.a", "123");
    AddEntry(archive, "d/g", "4567");
    archive->CreateEntryForPath("d/unsized");
    // The mask kAttrAll makes the call set every attribute, so those not named are cleared. File
    // and folder then differ in kAttrHidden alone, which is why only that bit is missing from the
    // agreed ones.
    file->SetAttributes(kAttrHidden | kAttrArchive, kAttrAll);
    GetEntry(archive, "d")->SetAttributes(kAttrArchive, kAttrAll);

    // Only "f.a" and "d" are added, a selection of two, but the files inside "d" count as well:
    // three files and one folder. The sizes 3 and 4 make 7, and "d/unsized" has none, so the total
    // is not marked as known.
    CArchiveAccumulator sum(true);
    sum.Add(file);
    sum.Add(GetEntry(archive, "d"));
    EXPECT_EQ(std::tuple(sum.GetFileCount(), sum.GetFolderCount(), sum.GetSelectionCount()),
              std::tuple(3, 1, 2));
    EXPECT_EQ(sum.GetTotalSize(), 7);
    EXPECT_FALSE(sum.AreSizesKnown());
    EXPECT_FALSE(sum.IsSameExtension());
    EXPECT_EQ(sum.GetAttributesAgree() & kAttrDos, kAttrDos & ~kAttrHidden);
}
