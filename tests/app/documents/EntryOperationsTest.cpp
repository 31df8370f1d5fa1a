/*
 * Checks extraction, adding, testing and comparing of archive entries against what zip, unzip and
 * tar make of the same files. A fixture writes a small tree to a test directory; the tests build
 * archives from it with shell commands or through a document, run one operation with a progress
 * manager, then look at the disk, the archive's entries or the progress log. Dialogs that a test
 * expects are answered by a call made beforehand, and message boxes are recorded, so nothing waits
 * for a user. The later fixture reuses the tree for requests to add files to an empty zip
 * document.
 */
#include "app/documents/AddRequest.h"
#include "app/documents/CompareException.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "resources/strings/files.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/support/Archives.h"
#include "tests/support/Files.h"
#include "tests/window/Screenshot.h"

#include <algorithm>

namespace
{

// The tree covers a file at the top, one in a sub-folder, one two levels down and a folder with
// nothing in it. A path that ends in a slash makes a folder.
class EntryOperations : public testing::Test
{
protected:
    EntryOperations()
    {
        m_directory.Write("tree/a.txt", "alpha\n");
        // 70000 bytes is more than 65536, so a length kept in 16 bits would not hold it.
        m_directory.Write("tree/sub/b.txt", std::string(70000, 'b'));
        m_directory.Write("tree/sub/deeper/c.dat", "\1\2\3");
        m_directory.Write("tree/empty/", "");
    }

    // Everything of a folder, with the contents of its files.
    std::string Describe(const std::string& folder)
    {
        // Changing into the folder first makes the listed names relative, so two folders with
        // different names but equal contents give the same text. Sorting removes the order of the
        // disk. The names must hold no blanks, because xargs splits at them.
        return m_directory.MustRun("cd '" + folder + "' && find . | sort && find . -type f | sort | xargs cat | md5sum");
    }

    // With an empty list of what is there: a cancelled or failed copy left nothing behind.
    void ExpectOnly(const std::string& folder, const Names& names)
    {
        EXPECT_EQ(m_directory.List(folder), names);
    }

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    // No question or error may wait for a user.
    CMessageBoxRecorder m_boxes{IDNO};
};

TEST_F(EntryOperations, ExtractsWhatTheRealToolsExtract)
{
    struct Case
    {
        const char* archive;
        const char* make;
        const char* unpack;
    };
    // The unzip command makes the folder ref by itself, while tar needs it to exist, hence the
    // mkdir in the two tar rows.
    const Case cases[] = {
        {"t.zip", "(cd tree && zip -qr ../t.zip .)", "unzip -qd ref t.zip"},
        {"t.tar", "tar cf t.tar -C tree .", "mkdir ref && tar xf t.tar -C ref"},
        {"t.tgz", "tar czf t.tgz -C tree .", "mkdir ref && tar xzf t.tgz -C ref"},
    };
    for (const Case& c : cases)
    {
        // Both result folders are removed first, since a file left from the previous archive would
        // hide one that is missing now.
        m_directory.MustRun(std::string("rm -rf ref ours && ") + c.make + " && " + c.unpack + " && mkdir ours");
        CGUIProgressManager progress;
        const DocumentPtr document = OpenDocument(m_directory, c.archive, &progress);
        ASSERT_TRUE(document) << c.archive;
        CTessaryFile* root = document->GetRootFolder();
        // A gzip file holds the tar file, which is opened inside it.
        if (root->GetChildren().size() == 1 && root->GetChildren().front()->IsFileSystemRoot())
            root = root->GetChildren().front();
        document->ExtractAllTo(root, DiskFile(m_directory, "ours"), &progress);
        EXPECT_TRUE(progress.Succeeded()) << c.archive;
        EXPECT_EQ(Describe("ours"), Describe("ref")) << c.archive;
    }
}

// The numbers 1 to 3000000, one on a line, come to 22888896 bytes, so a cancel after a few reports
// falls in the middle of the one member.
TEST_F(EntryOperations, CancelDuringALargeExtractionLeavesNoPartialFile)
{
    // Enough data for many reports of progress.
    m_directory.MustRun("mkdir big && seq 1 3000000 > big/numbers.txt && cd big && zip -q ../big.zip numbers.txt");
    m_directory.Write("out/kept.txt", "mine");
    m_directory.Write("again/numbers.txt", "the user's own");

    struct Case
    {
        const char* destination;
        Names left;
    };
    // In "out" the member is new, so its partial file has to vanish; in "again" a file of that
    // name exists and has to survive with its old contents.
    const Case cases[] = {{"out", {"kept.txt"}}, {"again", {"numbers.txt"}}};
    for (const Case& c : cases)
    {
        CCancellingProgress progress(20);
        // Without this the file in "again" would raise a question before any data is copied.
        progress.SetReplaceAll(true);
        // Opening gets a progress manager of its own, so its reports do not count towards the
        // cancellation.
        CProgressManager silent;
        const DocumentPtr document = OpenDocument(m_directory, "big.zip", &silent);
        ASSERT_TRUE(document);
        EXPECT_THROW(document->ExtractAllTo(document->GetRootFolder(), DiskFile(m_directory, c.destination), &progress),
                     CCancelException*);
        // It stopped at once, far from the end.
        EXPECT_LT(progress.GetReportCount(), 30);
        ExpectOnly(c.destination, c.left);
    }
    EXPECT_EQ(m_directory.Read("again/numbers.txt"), "the user's own");
}

TEST_F(EntryOperations, AFailedMemberLeavesTheFileItWasToReplace)
{
    m_directory.Write("src/a.txt", "payload that gets damaged");
    // The option -0 stores the member uncompressed, so the word can be found in the archive's
    // bytes. Flipping the lowest bit turns "damaged" into "eamaged": the length stays the same and
    // the stored checksum no longer matches, so the failure appears while the data is read, not
    // when the archive is opened.
    m_directory.MustRun("cd src && zip -q0 ../bad.zip a.txt && cd .. && python3 -c \""
                        "d=bytearray(open('bad.zip','rb').read()); i=d.find(b'damaged'); d[i]^=1; "
                        "open('bad.zip','wb').write(d)\"");
    m_directory.Write("out/a.txt", "the user's original");

    CGUIProgressManager progress;
    // The answer is arranged before the extraction, because the call that raises the question does
    // not return until it is answered.
    AnswerNextDialog(IDYES, "ReplaceBeforeFailure");
    CProgressManager silent;
    const DocumentPtr document = OpenDocument(m_directory, "bad.zip", &silent);
    ASSERT_TRUE(document);
    const CRefPtr<CTessaryFile> entry = document->GetRootFolder()->FindChild("a.txt");
    EXPECT_THROW(document->ExtractEntries(entry, DiskFile(m_directory, "out"), {}, CCompressData(), &progress),
                 CArchiverException*);
    // The user agreed to replace it with a sound copy, not to lose it.
    EXPECT_TRUE(WasDialogAnswered());
    EXPECT_EQ(m_directory.Read("out/a.txt"), "the user's original");
    // The listing also rules out a temporary or partial file beside the original.
    ExpectOnly("out", {"a.txt"});
}

TEST_F(EntryOperations, NamesThatTheDiskRefusesAreMadeValid)
{
    // Only Linux can make such names.
    m_directory.MustRun("mkdir -p 'src/what?now' && printf x > 'src/what?now/x*y.txt' && cd src && zip -qr ../odd.zip .");
    CGUIProgressManager progress(false);
    const DocumentPtr document = OpenDocument(m_directory, "odd.zip", &progress);
    ASSERT_TRUE(document);
    // The destination has to exist before the extraction; the trailing slash makes it an empty
    // folder.
    m_directory.Write("out/", "");
    const CRefPtr<CTessaryFile> folder = document->GetRootFolder()->FindChild("what?now");
    ASSERT_TRUE(folder);
    document->ExtractEntries(folder, DiskFile(m_directory, "out"), {}, CCompressData(), &progress);
    // Each refused character becomes an underscore, in the folder's name as well as the file's:
    // "what?now" gives "what_now" and "x*y.txt" gives "x_y.txt".
    EXPECT_EQ(m_directory.List("out"), (Names{"what_now/", "what_now/x_y.txt"}));
}

TEST_F(EntryOperations, AddedFilesAreWhatUnzipFinds)
{
    CGUIProgressManager progress;
    const DocumentPtr document = MakeDocument(RUNTIME_CLASS(CZipArchiver));
    CArchiver* archive = document->GetArchiver();
    const CCompressData options({.targetMethod = archive->GetBestCompressMethod(), .addMode = true});
    // The children are added one by one rather than the folder itself, so they sit at the top of
    // the archive and the unpacked result can be compared with tree directly.
    for (const CRefPtr<CTessaryFile>& item : DiskFile(m_directory, "tree")->GetChildren())
        document->AddFile(item, archive, {}, options, &progress);
    EXPECT_TRUE(document->IsModified());
    CDocumentOptionMap saveOptions;
    // Saving goes straight to the archiver with a given name, past the document's own save command
    // and its prompt.
    archive->SaveArchive(DiskFile(m_directory), "added.zip", &progress, false, saveOptions);

    m_directory.MustRun("unzip -tq added.zip && mkdir ref && unzip -qd ref added.zip");
    EXPECT_EQ(Describe("ref"), Describe("tree"));
}

TEST_F(EntryOperations, FreshenAndUpdateChooseWhatToCopy)
{
    // The file is archived before its date is changed, so the archive keeps the present date while
    // the disk copy goes back to 2001.
    m_directory.MustRun("cd tree && zip -q ../t.zip a.txt && touch -d '2001-01-01' a.txt sub/b.txt");
    // The date lies in the future to show that even a very new file is not copied by OnlyExisting
    // when the archive has no entry for it.
    m_directory.MustRun("touch -d '2030-01-01' tree/sub/deeper/c.dat");
    struct Case
    {
        CopyOperation operation;
        const char* source;
        bool copied;
    };
    // a.txt is older on the disk than in the archive; b.txt is not archived.
    const Case cases[] = {{CopyOperation::OnlyNewer, "tree/a.txt", false},
                          {CopyOperation::OnlyNewer, "tree/sub/b.txt", true},
                          {CopyOperation::OnlyExisting, "tree/sub/b.txt", false},
                          {CopyOperation::OnlyExisting, "tree/sub/deeper/c.dat", false}};
    for (const Case& c : cases)
    {
        CGUIProgressManager progress(false);
        // The archive is opened anew for each case, so its modified flag tells of this one call.
        const DocumentPtr document = OpenDocument(m_directory, "t.zip", &progress);
        ASSERT_TRUE(document);
        CArchiver* archive = document->GetArchiver();
        const CCompressData options({.addMode = true, .operation = c.operation});
        const CRefPtr<CTessaryFile> result =
            document->AddFile(DiskFile(m_directory, c.source), archive, {}, options, &progress);
        EXPECT_EQ(archive->IsModified(), c.copied) << c.source;
        // Freshen hands back the kept entry; Update skips what the archive lacks.
        EXPECT_EQ(result != nullptr, c.operation == CopyOperation::OnlyNewer) << c.source;
    }
}

TEST_F(EntryOperations, TestingAFolderLogsEachFailureAndGoesOn)
{
    m_directory.Write("src/good1.txt", "first sound member");
    m_directory.Write("src/bad.txt", "payload that gets damaged");
    m_directory.Write("src/good2.txt", "second sound member");
    // The damaged member is placed between two sound ones, in the order given to zip, and stored
    // uncompressed so that its text can be found and changed by one bit.
    m_directory.MustRun("cd src && zip -q0 ../t.zip good1.txt bad.txt good2.txt && cd .. && python3 -c \""
                        "d=bytearray(open('t.zip','rb').read()); i=d.find(b'damaged'); d[i]^=1; "
                        "open('t.zip','wb').write(d)\"");
    CGUIProgressManager progress;
    const DocumentPtr document = OpenDocument(m_directory, "t.zip", &progress);
    ASSERT_TRUE(document);
    progress.BeginTask(IDS_TASK_TESTING, "t.zip");
    // The total is the data size of the whole tree, set before the walk starts so that progress
    // can be measured against it.
    progress.SetTotal(GetTreeDataSize(document->GetRootFolder()));
    document->TestEntries(document->GetRootFolder(), CCompressData(), &progress);
    EXPECT_FALSE(progress.Succeeded());
    // Logged, not shown: no box waits for the user in the middle of the walk.
    EXPECT_TRUE(m_boxes.texts.empty());
    const CString log = progress.GetDialog()->GetLogText();
    // Position 0 means that nothing was logged before this line, although good1.txt comes before
    // bad.txt in the archive.
    EXPECT_EQ(log.Find("testing bad.txt. \r\n"), 0) << log.GetString();
    EXPECT_EQ(log.Find("good"), -1) << log.GetString();
    // The expected line has 19 characters with its line end, so a log longer than 20 must also
    // hold text about the failure itself.
    EXPECT_GT(log.GetLength(), 20);
    // The screenshot is taken before the task ends, while the dialog still shows it.
    SaveScreenshot(*progress.GetDialog(), "ProgressDialogTestFailure");
    progress.EndTask();

    // The same archive undamaged passes.
    m_directory.MustRun("cd src && zip -q ../sound.zip good1.txt good2.txt");
    CGUIProgressManager second;
    const DocumentPtr sound = OpenDocument(m_directory, "sound.zip", &second);
    EXPECT_TRUE(sound->TestAll(sound->GetRootFolder(), &second));
}

// Each file is named for how the disk copy differs from the archived one, while the log speaks
// from the archive's side. For shorter.txt the archive has 10 bytes and the disk 5, so the log
// says "longer than"; for longer.txt it is 4 against 7. differs.txt has 4 bytes on both sides, so
// just the contents can tell the two apart.
TEST_F(EntryOperations, CompareLogsEachKindOfDifference)
{
    m_directory.Write("src/same.txt", "same");
    m_directory.Write("src/shorter.txt", "0123456789");
    m_directory.Write("src/longer.txt", "0123");
    m_directory.Write("src/differs.txt", "abcd");
    m_directory.Write("src/missing.txt", "not on the disk");
    m_directory.Write("src/sub/skipped.txt", "sub-folders are not compared");
    m_directory.MustRun("cd src && zip -qr ../t.zip .");
    m_directory.Write("disk/same.txt", "same");
    m_directory.Write("disk/shorter.txt", "01234");
    m_directory.Write("disk/longer.txt", "0123456");
    m_directory.Write("disk/differs.txt", "abXd");
    m_directory.Write("disk/sub/skipped.txt", "different");

    CGUIProgressManager progress;
    const DocumentPtr document = OpenDocument(m_directory, "t.zip", &progress);
    ASSERT_TRUE(document);
    // The disk folder stands in for the archive's root of the same name.
    document->GetRootFolder()->Rename("disk");
    // The folder passed is the parent of "disk", since the root entry is looked up in it by name.
    // The empty path and the 0 leave the walk at the top level, which is why sub/skipped.txt stays
    // out of the log.
    document->CompareEntries(document->GetRootFolder(), DiskFile(m_directory), {}, 0, &progress);
    EXPECT_FALSE(progress.Succeeded());

    const std::string log = progress.GetDialog()->GetLogText().GetString();
    for (const char* expected : {"shorter.txt longer than", "longer.txt shorter than", "differs.txt different from"})
        EXPECT_NE(log.find(expected), std::string::npos) << expected << '\n' << log;
    // An equal file, a file that the disk lacks and a file in a sub-folder leave no line in the
    // log.
    for (const char* absent : {"same.txt", "missing.txt", "skipped.txt"})
        EXPECT_EQ(log.find(absent), std::string::npos) << absent << '\n' << log;
}

} // namespace

namespace
{

// Starts each test with an empty zip document and adds files by request, as the fixture it extends
// supplies the tree and the recorded message boxes.
class AddCommand : public EntryOperations
{
protected:
    AddCommand() : m_document(MakeDocument(RUNTIME_CLASS(CZipArchiver))) {}

    CArchiver* Archive() const { return m_document->GetArchiver(); }

    DocumentPtr m_document;
    CGUIProgressManager m_progress{false};
};

TEST_F(AddCommand, TheWildcardTakesTheFolderItemsAndSubfoldersOnlyWhenRecursive)
{
    struct Case
    {
        bool recursive;
        Names names;
    };
    // Without recursion the folders are left out altogether, even the empty one. With it each
    // folder gets an entry of its own, ending in a slash, besides the files below it.
    const Case cases[] = {{false, {"a.txt"}},
                          {true, {"a.txt", "empty/", "sub/", "sub/b.txt", "sub/deeper/", "sub/deeper/c.dat"}}};
    for (const Case& c : cases)
    {
        // A new document for each case keeps the first case's a.txt from raising a question in the
        // second.
        const DocumentPtr document = MakeDocument(RUNTIME_CLASS(CZipArchiver));
        AddRequest request{.paths = {},
                           .wildcardFolder = m_directory.Path("tree"),
                           .options = CCompressData({.addMode = true, .recursive = c.recursive}),
                           .saveFullPath = false};
        document->AddRequested(document->GetArchiver(), request, &m_progress);
        EXPECT_EQ(ListTree(document->GetArchiver()), c.names) << c.recursive;
    }
}

TEST_F(AddCommand, SaveFullPathMakesTheFoldersOfThePath)
{
    const CString path = m_directory.Path("tree/sub/b.txt");
    AddRequest request{.paths = {path, m_directory.Path("tree/a.txt")},
                       .wildcardFolder = {},
                       .options = CCompressData({.addMode = true}),
                       .saveFullPath = true};
    m_document->AddRequested(Archive(), request, &m_progress);
    // The folders of the first file's path, without its drive, hold both files.
    CString folder = path.Mid(3, path.ReverseFind('\\') - 3);
    // For "C:\t\tree\sub\b.txt" the last backslash is at 13, so Mid(3, 10) gives "t\tree\sub", and
    // entry names need forward slashes: "t/tree/sub". The second file lies one folder higher on
    // the disk, in tree, but is still expected in this folder.
    folder.Replace('\\', '/');
    EXPECT_TRUE(GetEntry(Archive(), folder + "/b.txt"));
    EXPECT_TRUE(GetEntry(Archive(), folder + "/a.txt"));
    // The count is of files, so the folders made for the path do not add to it.
    EXPECT_EQ(Archive()->GetFileCount(), 2);
}

TEST_F(AddCommand, AFailureIsShownOnceAndKeepsWhatWasAdded)
{
    // The missing file stands between two that exist: a.txt goes in, gone.txt fails with one
    // message, and b.txt is not tried any more.
    AddRequest request{.paths = {m_directory.Path("tree/a.txt"), m_directory.Path("tree/gone.txt"),
                                 m_directory.Path("tree/sub/b.txt")},
                       .wildcardFolder = {},
                       .options = CCompressData({.addMode = true}),
                       .saveFullPath = false};
    m_document->AddRequested(Archive(), request, &m_progress);
    EXPECT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_EQ(ListTree(Archive()), Names{"a.txt"});
}

TEST_F(AddCommand, AFolderThatExistsIsAskedAboutOnce)
{
    const CCompressData options({.addMode = true});
    // The first pass puts the folder into the archive, so the second one meets an entry of the
    // same name.
    m_document->AddFile(DiskFile(m_directory, "tree"), Archive(), {}, options, &m_progress);
    m_directory.Write("tree/sub/b.txt", "changed");
    CGUIProgressManager asking(false);
    // One answer is arranged for the whole folder. A further question for a file inside it would
    // find no answer waiting.
    AnswerNextDialog(IDYES, "ReplaceFolderQuestion");
    m_document->AddFile(DiskFile(m_directory, "tree"), Archive(), {}, options, &asking);
    EXPECT_TRUE(WasDialogAnswered());
    EXPECT_EQ(ReadAll(GetEntry(Archive(), "tree/sub/b.txt")), "changed");
    // The answer for the folder was for its contents only.
    EXPECT_FALSE(asking.SetReplaceAll(false));
}

} // namespace
