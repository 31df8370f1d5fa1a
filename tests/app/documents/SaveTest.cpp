/*
 * Tests how a save gets its file name and what a document keeps when the save succeeds, fails or
 * is cancelled. The naming rules are called directly first; then commands are sent to a zip
 * document whose prompt is overridden to record the proposal and return a fixed answer. Saved
 * archives are read back with unzip or looked for on the disk. The last test lets the real save
 * dialog open and works it from a timer callback, which shares the typed name with the test
 * through globals.
 */
#include "app/documents/DocumentCommands.h"
#include "app/documents/SaveNames.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/files/CompressData.h"
#include "framework/options/DocumentOptionMap.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/MessageMap.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/support/Archives.h"
#include "tests/support/Files.h"
#include "tests/support/TestData.h"
#include "tests/window/Screenshot.h"

#include <commdlg.h>

namespace
{

TEST(SaveNames, FollowTheTitleAndTheTemplate)
{
    struct Case
    {
        // Plain function pointers let one table hold both rules: a lambda without captures
        // converts to one, and each lambda fixes the third argument of CompleteSaveName.
        CString (*rule)(const CString&, const CString&);
        const char* input;
        const char* extension;
        const char* expected;
    };
    // A proposal stops at the first character it does not accept and drops blanks before it: "My
    // #1.zip" gives "My" and then ".zip". When a name is completed, the dot in the folder "data.d"
    // does not count as an extension, and an extension already typed is kept. With the last
    // argument true, ".zip" becomes ".exe", but "one.z" stays as it is.
    const Case cases[] = {
        {ProposeSaveName, "Archive1.zip", ".zip", "Archive1.zip"},
        {ProposeSaveName, "My #1.zip", ".zip", "My.zip"},
        {ProposeSaveName, "odd%name;x", ".gz", "odd.gz"},
        {[](const CString& name, const CString& extension) { return CompleteSaveName(name, extension, false); },
         "C:\\data.d\\new", ".zip", "C:\\data.d\\new.zip"},
        {[](const CString& name, const CString& extension) { return CompleteSaveName(name, extension, false); },
         "C:\\data\\kept.lzh", ".zip", "C:\\data\\kept.lzh"},
        {[](const CString& name, const CString& extension) { return CompleteSaveName(name, extension, true); },
         "C:\\data\\setup.zip", ".zip", "C:\\data\\setup.exe"},
        {[](const CString& name, const CString& extension) { return CompleteSaveName(name, extension, true); },
         "C:\\data\\one.z", ".zip", "C:\\data\\one.z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.input, c.extension), c.expected) << c.input;

    // The first extension of a list is the default one.
    EXPECT_EQ(GetDefaultExtension(".gz;.tgz"), ".gz");
    EXPECT_EQ(GetDefaultExtension(".zip"), ".zip");
    EXPECT_EQ(MakeFilterPatterns(".gz;.tgz"), "*.gz;*.tgz");
}

// A document whose save prompt answers by itself.
class CPromptedDocument : public CArchiverDocument
{
public:
    CString answer;
    // Each name is stored as it arrives, before the answer overwrites it, so the size also counts
    // the prompts.
    std::vector<std::string> proposed;

protected:
    bool PromptSaveName(CString& name, UINT, CDocumentOptionMap&) override
    {
        proposed.emplace_back(name.GetString());
        name = answer;
        return !answer.IsEmpty();
    }
};

// Holds an unsaved zip document with one entry and a title that is not usable as a file name as it
// stands.
class Saving : public testing::Test
{
protected:
    Saving()
    {
        // The fields are separated by line feeds and the first, the window title, is empty. The
        // fourth is the filter's name and the fifth, ".zip", the extension it stands for.
        m_template.m_strDocStrings = "\nZip\nZip\nZip Files (*.zip)\n.zip\nZipFile\nZip File";
        m_document.m_pDocTemplate = &m_template;
        // The document is a member and must not delete itself.
        m_document.m_bAutoDelete = false;
        // The counted pointer keeps the archiver alive while document and archiver are pointed at
        // each other.
        const CRefPtr<CArchiver> archiver = new CZipArchiver;
        m_document.SetArchiver(archiver);
        archiver->SetDocument(&m_document);
        m_document.SetTitle("My #1.zip");
        m_directory.Write("a.txt", "alpha");
        CGUIProgressManager progress(false);
        m_document.AddFile(DiskFile(m_directory, "a.txt"), archiver, {},
                           CCompressData({.targetMethod = archiver->GetBestCompressMethod(), .addMode = true}),
                           &progress);
    }

    void Run(UINT command) { m_document.OnCmdMsg(command, CN_COMMAND, nullptr); }

    bool IsEnabled(UINT command)
    {
        // A plain CCmdUI changes a menu item, and there is none.
        struct CRecorder : CCmdUI
        {
            // Starts as true, so a command whose handler never calls Enable counts as enabled.
            bool enabled = true;
            void Enable(bool on) override { enabled = on; }
        } recorder;
        recorder.m_nID = command;
        // The recorder travels as the extra argument of the update message, where the handler
        // expects a CCmdUI.
        m_document.OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &recorder);
        return recorder.enabled;
    }

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CMessageBoxRecorder m_boxes;
    CMultiDocTemplate m_template{0, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr};
    CPromptedDocument m_document;
};

TEST_F(Saving, SaveAsProposesANameFromTheTitleAndAdoptsTheFile)
{
    m_document.answer = m_directory.Path("saved.zip");
    // The document has no path yet, so a plain Save has to ask like Save As.
    Run(kIdFileSave);
    EXPECT_EQ(m_document.proposed, std::vector<std::string>{"My.zip"});
    EXPECT_EQ(m_document.GetPathName(), m_directory.Path("saved.zip"));
    EXPECT_EQ(m_document.GetTitle(), "saved.zip");
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_EQ(m_directory.MustRun("unzip -p saved.zip a.txt"), "alpha");

    // With its file there, Save asks nothing.
    AddEntry(m_document.GetArchiver(), "b.txt", "beta");
    Run(kIdFileSave);
    EXPECT_EQ(m_document.proposed.size(), 1u);
    EXPECT_EQ(m_directory.MustRun("unzip -p saved.zip b.txt"), "beta");

    // Once the file is gone, Save asks again.
    m_directory.MustRun("rm saved.zip");
    AddEntry(m_document.GetArchiver(), "c.txt", "gamma");
    // An empty answer cancels the prompt, so the document must stay modified with its new entry
    // unsaved.
    m_document.answer.Empty();
    Run(kIdFileSave);
    EXPECT_EQ(m_document.proposed.size(), 2u);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(Saving, AFailedSaveKeepsTheNameAndTheChanges)
{
    // The folder "missing" does not exist, so the file cannot be created there.
    EXPECT_FALSE(m_document.DoSave(m_directory.Path("missing/x.zip"), true));
    EXPECT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_TRUE(m_document.GetPathName().IsEmpty());
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(Saving, SaveIsDisabledForAReadOnlyArchive)
{
    // Saving first gives the document a path, and with it a file whose write permission can be
    // taken away.
    ASSERT_TRUE(m_document.DoSave(m_directory.Path("x.zip"), true));
    EXPECT_TRUE(IsEnabled(kIdFileSave));
    EXPECT_TRUE(IsEnabled(kIdFileSaveAs));
    EXPECT_FALSE(IsEnabled(kIdEditUndo));
    // A zip archive can become a self-extractor.
    EXPECT_TRUE(IsEnabled(kIdSetupSelfExtractor));
    EXPECT_FALSE(IsEnabled(kIdDeinstall));
    m_directory.MustRun("chmod a-w x.zip");
    // The document is not told of the change, so the file's state has to be looked up when the
    // command is updated.
    EXPECT_FALSE(IsEnabled(kIdFileSave));
    EXPECT_FALSE(IsEnabled(kIdFileSaveAs));
    // Windows refuses to delete a read-only file, so the permission is given back before the
    // directory goes.
    m_directory.MustRun("chmod u+w x.zip");
}

// A document whose save prompt asks for a self-extractor in parts of 60,000 bytes.
class CPartsPromptedDocument : public CPromptedDocument
{
protected:
    // The options are filled in before the answer is given, as a user would choose them in the
    // dialog before confirming.
    bool PromptSaveName(CString& name, UINT titleId, CDocumentOptionMap& options) override
    {
        options.SetBool("MakeExtractor", true);
        options.SetInt("FormatOperation", 1);
        options.SetInt("MaximumSize", 60000);
        return CPromptedDocument::PromptSaveName(name, titleId, options);
    }
};

// The stubs of MS-DOS and 16-bit Windows open only 8.3 names: their parts' titles are cut, the 32-bit stub's are not.
TEST(SelfExtractorParts, AreNamedForTheStubThatReadsThem)
{
    const CTestRegistry registry;
    const CTestDirectory directory;
    const CMessageBoxRecorder boxes;
    // Random bytes hardly compress, so 150000 of them cannot fit into two parts of 60000 and a
    // second part is certain to exist.
    directory.Write("noise.bin", RandomBytes(150000));
    struct Case
    {
        int type;
        const char* secondPart;
        const char* notThere;
    };
    // "installer2" has 10 characters; cut to "instal2" it has 7 and fits the 8 of a short name.
    // Type 2 must produce the cut name and type 3 the full one, and neither may produce the
    // other's.
    for (const Case c : {Case{2, "instal2.zip", "installer2.zip"}, Case{3, "installer2.zip", "instal2.zip"}})
    {
        CMultiDocTemplate docTemplate{0, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr};
        CPartsPromptedDocument document;
        document.m_pDocTemplate = &docTemplate;
        document.m_bAutoDelete = false;
        const CRefPtr<CArchiver> archiver = new CZipArchiver;
        document.SetArchiver(archiver);
        archiver->SetDocument(&document);
        // The type is set on the archiver ahead of the save, which names the parts by it.
        archiver->SetIntOption("SEExtractorType", c.type);
        CGUIProgressManager progress(false);
        document.AddFile(DiskFile(directory, "noise.bin"), archiver, {},
                         CCompressData({.targetMethod = archiver->GetBestCompressMethod(), .addMode = true}),
                         &progress);
        const std::string folder = "parts" + std::to_string(c.type);
        directory.Write(folder + "/", "");
        document.answer = directory.Path(folder + "/installer.exe");
        document.OnCmdMsg(kIdFileSaveAs, CN_COMMAND, nullptr);
        EXPECT_TRUE(directory.Exists(folder + "/installer.exe")) << c.type;
        EXPECT_TRUE(directory.Exists(folder + "/" + c.secondPart)) << c.type;
        EXPECT_FALSE(directory.Exists(folder + "/" + c.notThere)) << c.type;
        // The template was assigned by hand, so the document lets go of it before either is
        // destroyed at the end of the round.
        document.m_pDocTemplate = nullptr;
    }
    // The text after the check is evaluated on failure alone, when the list has a first element.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

} // namespace

namespace
{

// A timer callback takes no argument of the caller's own, so the name to type and the sign that
// the dialog came are kept here.
CString g_typedName;
bool g_saveDialogSeen = false;

// Runs from the message loop of the modal dialog. Until a window with an OK button is active it
// returns and is called again by the next tick.
void CALLBACK TypeNameAndSave(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND system = GetActiveWindow();
    if (!system || !GetDlgItem(system, IDOK))
        return;
    // The timer is stopped before any message is sent, so a later tick cannot type and confirm a
    // second time.
    KillTimer(nullptr, timer);
    g_saveDialogSeen = true;
    SaveScreenshot(system, "SaveAsDialog");
    SendMessageA(system, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(g_typedName.GetString()));
    SendMessageA(system, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(g_typedName.GetString()));
    // Posted rather than sent, so this callback has returned before the dialog closes.
    PostMessageA(system, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(system, IDOK)));
}

TEST_F(Saving, SaveAsThroughTheDialogAddsTheDefaultExtension)
{
    const DocumentPtr document = MakeDocument(RUNTIME_CLASS(CZipArchiver));
    document->m_pDocTemplate = &m_template;
    document->SetTitle("Archive1.zip");
    AddEntry(document->GetArchiver(), "x.txt", "x");
    g_typedName = m_directory.Path("typed");
    g_saveDialogSeen = false;
    // The timer must be running before the command, which does not return until the dialog has
    // closed. Having no window, it is identified by the id that the callback receives.
    SetTimer(nullptr, 0, 50, &TypeNameAndSave);
    document->OnCmdMsg(kIdFileSaveAs, CN_COMMAND, nullptr);
    ASSERT_TRUE(g_saveDialogSeen);
    // "typed" has no extension, so the ".zip" is added on the way through the dialog.
    EXPECT_EQ(document->GetPathName(), m_directory.Path("typed.zip"));
    EXPECT_EQ(m_directory.MustRun("unzip -p typed.zip x.txt"), "x");
    document->m_pDocTemplate = nullptr;
}

} // namespace
