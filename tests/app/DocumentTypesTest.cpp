/*
 * Drives the main window, the document types and their windows inside the test process, on files,
 * menus, dialogs and registry keys. The fixture creates the application and its main window, adds
 * the types and collects the texts of message boxes in g_messages, answering them from g_answers
 * or g_answer. Commands go out with SendMessage, which returns once they are done. Where a command
 * waits in a dialog, a second thread plays the user and is joined before its results are read.
 * Three tests do without the fixture: the Japanese menus, the recent file list and the window
 * placement.
 */
#include "app/QuorlenApplication.h"
#include "app/documents/ArchiverDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "app/frames/MainFrame.h"
#include "app/frames/MyRecentFileList.h"
#include "app/frames/WindowPlacement.h"
#include "app/manager/KelDocManager.h"
#include "app/templates/ArcDocTemplate.h"
#include "app/views/DirectoryView.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/settings/Configuration.h"
#include "framework/errors/TessaryException.h"
#include "platform/Messages.h"
#include "platform/os/Registry.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/MDIChildWnd.h"
#include "platform/window/win32/SplitterWnd.h"
#include "platform/window/win32/View.h"
#include "resources/strings/frames.h"
#include "resources/windows/frames_ids.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "tests/support/TestDirectory.h"
#include "tests/app/WindowProgram.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/window/Screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <gtest/gtest.h>
#include <dde.h>
#include <dlgs.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <thread>

namespace
{

// The texts of the message boxes in the order they came. A test that counts the messages of one
// step clears it before that step.
std::vector<std::string> g_messages;
// What the user answers to a message box: by its text, else the same to every one.
int g_answer = IDOK;
std::map<std::string, int> g_answers;

// Takes the place of the message box, so that nothing waits for a click. It copies the text and
// returns the answer listed for exactly that text, else g_answer. With "Save changes to two.zip?"
// listed as IDYES and g_answer at IDNO, that question gets Yes and any other gets No.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    const auto found = g_answers.find(text);
    return found == g_answers.end() ? g_answer : found->second;
}

// The windows' half of the program in this process: the main window and the document types, without the
// start-up around them.
class DocumentTypes : public testing::Test
{
protected:
    // The handler is exchanged after m_app is constructed, because the members are initialised in
    // the order of their declaration. The one that was set before is kept for the destructor.
    DocumentTypes() : m_previousHandler(SetMessageBoxHandler(&RecordMessage))
    {
        // These are globals and outlive a test, so each test has to start by resetting them.
        g_messages.clear();
        g_answer = IDOK;
        g_answers.clear();
        // Else every new archive would start with the Add dialog.
        CConfiguration::SetAddOnNew(false);
        // A fatal assertion cannot be used in a constructor, so a failure here is recorded and the
        // set-up goes on.
        EXPECT_TRUE(m_app.CreateMainFrame());
        m_app.m_pMainWnd->ShowWindow(SW_SHOW);
        m_app.AddDocumentTemplates();
        Manager()->BuildExtensionMap();
        // Two of the files have misleading names: a.dat is a zip archive and tar.zip a tar
        // archive. They tell a type found by content from one found by extension.
        m_directory.MustRun("echo one >a.txt && echo two >b.txt && zip -q a.zip a.txt b.txt && cp a.zip a.dat && "
                            "tar cf tar.zip a.txt");
    }
    // The documents go first, then the main window, and the handler last, so that a question asked
    // while closing still reaches RecordMessage instead of stopping the run with a box.
    ~DocumentTypes() override
    {
        m_app.CloseAllDocuments(false);
        CloseMainWindow();
        SetMessageBoxHandler(m_previousHandler);
    }

    CKelDocManager* Manager() const { return m_app.GetKelDocManager(); }
    CMainFrame* MainFrame() const { return static_cast<CMainFrame*>(m_app.m_pMainWnd); }
    CString Path(const char* name) const { return m_directory.Path(name); }

    // Without the quit message that the main window leaves for a message loop that this test has not.
    void CloseMainWindow()
    {
        // The pointer is cleared before the window goes, so a second call, such as the
        // destructor's after a test that called this itself, skips the window and only clears the
        // queue.
        if (CWnd* main = m_app.m_pMainWnd)
        {
            m_app.m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
        MSG message{};
        // A WM_QUIT left in the queue would end the next message loop of this thread, such as that
        // of a dialog in a later test. The filter leaves other posted messages where they are.
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        {
        }
    }

    // Searches by the name that File New shows, with exact case. The first match wins, and null
    // means that no type has the name. The cast is unchecked, so the name must belong to a
    // CArcDocTemplate; the tests that add a plain CMultiDocTemplate do not look it up here.
    CArcDocTemplate* TemplateNamed(const char* name) const
    {
        for (CDocTemplate* docTemplate : Manager()->GetTemplates())
        {
            if (docTemplate->GetDocString(CDocTemplate::fileNewName) == name)
                return static_cast<CArcDocTemplate*>(docTemplate);
        }
        return nullptr;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // application outlives the test directory. The destructor's body has closed the documents
    // before either goes.
    CQuorlenApplication m_app;
    MessageBoxHandler m_previousHandler;
    CTestDirectory m_directory;
};

// Reads the text by position, not by command id. The buffer starts zeroed, so a position without
// an item gives an empty text; longer texts are cut at 127 characters.
std::string MenuText(HMENU menu, int position)
{
    char text[128] = {};
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// Calls the update handler the way an opening menu would, with the first item as the current one.
// The item count is taken anew on each call: 1 for the greyed item at the start, and the full list
// when the menu is updated again.
void UpdateNewSubmenu(CQuorlenApplication& app, HMENU menu)
{
    CCmdUI state;
    state.m_pMenu = menu;
    state.m_nIndex = 0;
    state.m_nIndexMax = static_cast<UINT>(GetMenuItemCount(menu));
    state.m_nID = GetMenuItemID(menu, 0);
    app.OnUpdateNewDocumentType(&state);
}

// The submenu and the customisation both name a type by the same command, so each creates what it says.
TEST_F(DocumentTypes, TheNewSubmenuCreatesTheTypeThatEachItemNames)
{
    // The menu starts with one greyed item that carries the first id of the range. The update has
    // to replace it, as the names below begin at position 0.
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | MF_GRAYED, ID_FILE_NEW_TYPE_FIRST, "Document type");
    UpdateNewSubmenu(m_app, menu);
    // A second update replaces the items of the first.
    UpdateNewSubmenu(m_app, menu);

    // The names in the order of the submenu. The position in this list is also the number that
    // File New stores for its last choice.
    const std::vector<std::string> names = {
        "Arj Archive",   "BinHex Archive",     "Btoa Archive", "Compress Archive", "Freeze Archive",
        "Gnu Zip Archive", "LHarc Archive",    "Mime Archive", "MS Compress Archive", "Quake Pack Archive",
        "Tar Archive",   "UUEncode Archive",   "XXEncode Archive", "Zip Archive",  "Zoo Archive"};
    // After 9 the numbering goes on with letters, so that every item has a one-key mnemonic:
    // position 8 has 9, position 9 has A, and position 10 gives "&B Tar Archive".
    const std::string mnemonics = "123456789ABCDEF";
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(names.size()));
    for (size_t position = 0; position < names.size(); ++position)
    {
        const std::string text = MenuText(menu, static_cast<int>(position));
        EXPECT_EQ(text, std::string("&") + mnemonics[position] + " " + names[position]);
        // The distance of the id from ID_FILE_NEW_TYPE_FIRST is the command index of the type, and
        // NewTypeCommand is the way back. Both directions are checked, since a menu item and a
        // customised button must reach the same type.
        const UINT id = GetMenuItemID(menu, static_cast<int>(position));
        const CArcDocTemplate* docTemplate =
            Manager()->FindTemplateByCommandIndex(static_cast<int>(id - ID_FILE_NEW_TYPE_FIRST));
        ASSERT_TRUE(docTemplate) << text;
        EXPECT_EQ(std::string(docTemplate->GetDocString(CDocTemplate::fileNewName)), names[position]);
        EXPECT_EQ(id, CQuorlenApplication::NewTypeCommand(docTemplate));
    }

    // The customisation offers the same commands under the same ids.
    const CCommandInfo* tarCommand = FindCommandInfo(GetMenuItemID(menu, 10));
    ASSERT_TRUE(tarCommand);
    EXPECT_EQ(tarCommand->GetMenuText(), "New Tar Archive");

    // The eleventh item, B: a new tar archive.
    MainFrame()->SendMessage(WM_COMMAND, GetMenuItemID(menu, 10));
    // SendMessage returns after the command has run, so the new document is already in the list.
    const std::vector<CDocument*> documents = Manager()->GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]->GetDocTemplate(), TemplateNamed("Tar Archive"));
    EXPECT_TRUE(dynamic_cast<CTarArchiver*>(static_cast<CArchiverDocument*>(documents[0])->GetArchiver()));
    EXPECT_EQ(documents[0]->GetTitle(), "Archive1.tar");
    DestroyMenu(menu);
}

// File New asks for the type, starting at the one chosen last time, and remembers the choice.
TEST_F(DocumentTypes, FileNewAsksForTheType)
{
    // The stored number counts as the submenu does: 10 is Tar, expected as the first selection,
    // and 13 is Zip, which the user picks below.
    CConfiguration::SetNewSelection(10);
    std::string selected;
    int count = 0;
    // The dialog keeps this thread inside SendMessage until it closes, so the user's part needs a
    // thread of its own, started before the command is sent.
    std::thread user([&] {
        HWND dialog = nullptr;
        // If the dialog never shows up, the thread ends and leaves count at 0 and selected empty,
        // which fails the expectations after the join.
        WaitFor([&] { return (dialog = FindWindowA("#32770", "New")) != nullptr && IsWindowVisible(dialog); });
        if (!dialog)
            return;
        const HWND list = GetDlgItem(dialog, IDC_NEW_TYPE_LIST);
        count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
        char text[64] = {};
        SendMessageA(list, LB_GETTEXT, SendMessageA(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
        selected = text;
        SaveScreenshot(dialog, "new_type_dialog");
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the new choice takes effect only through what
        // the dialog reads from the list when OK arrives.
        SendMessageA(list, LB_SETCURSEL, 13, 0);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    // The join comes before count and selected are read, because the other thread writes them.
    user.join();
    EXPECT_EQ(count, 15);
    EXPECT_EQ(selected, "Tar Archive");
    const std::vector<CDocument*> documents = Manager()->GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0]->GetTitle(), "Archive1.zip");
    EXPECT_EQ(CConfiguration::GetNewSelection(), 13);
}

// Stores a visible window of the system's dialog class, "#32770", through the pointer in the
// parameter. It returns TRUE even after a match, so the enumeration runs to its end and the last
// match stays.
BOOL CALLBACK KeepVisibleDialog(HWND window, LPARAM parameter)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window))
        *reinterpret_cast<HWND*>(parameter) = window;
    return TRUE;
}

// Finds a dialog by the thread that owns it, whatever its title is. It may be called from another
// thread, and gives null while no dialog is visible.
HWND FindVisibleDialog(DWORD thread)
{
    HWND found = nullptr;
    EnumThreadWindows(thread, KeepVisibleDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

// With "AddOnNew" a new archive starts with the Add dialog; cancelled, the empty archive stays.
TEST_F(DocumentTypes, ANewArchiveStartsWithTheAddDialog)
{
    CConfiguration::SetAddOnNew(true);
    // Taken here and not inside the lambda, where it would be the id of the user's thread, which
    // owns no dialog.
    const DWORD thread = GetCurrentThreadId();
    bool asked = false;
    std::thread user([&] {
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = FindVisibleDialog(thread)) != nullptr; });
        if (!dialog)
            return;
        asked = true;
        SaveScreenshot(dialog, "add_dialog_of_a_new_archive");
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The call returns only after the Add dialog has been closed, which the thread above does.
    CDocument* document = Manager()->NewDocumentOfType(TemplateNamed("Zip Archive"), true);
    user.join();
    EXPECT_TRUE(asked);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), "Archive1.zip");
}

// The second zip archive gets the next number, while a Mime archive gets none: zip, zip, mime
// gives Archive1.zip, Archive2.zip and Untitled.
TEST_F(DocumentTypes, NewDocumentsAreNumberedByTheirType)
{
    CArcDocTemplate* zip = TemplateNamed("Zip Archive");
    CArcDocTemplate* mime = TemplateNamed("Mime Archive");
    std::vector<CString> titles;
    for (CArcDocTemplate* docTemplate : {zip, zip, mime})
    {
        CDocument* document = Manager()->NewDocumentOfType(docTemplate, false);
        ASSERT_TRUE(document);
        titles.push_back(document->GetTitle());
    }
    EXPECT_EQ(titles, (std::vector<CString>{"Archive1.zip", "Archive2.zip", "Untitled"}));
    // Rar and StuffIt archives are only read.
    EXPECT_FALSE(TemplateNamed("Rar Archive")->CanCreateNew());
    EXPECT_FALSE(TemplateNamed("StuffIt Archive")->CanCreateNew());
    // The same number as the items of the New submenu and the rows of the New dialog.
    EXPECT_EQ(Manager()->GetCreatableTemplates().size(), 15u);
}

// Extensions are looked up without their dot and without regard to case, so "TGZ" finds the gzip
// type. A null name in the table stands for an extension that belongs to no type.
TEST_F(DocumentTypes, KnowTheirExtensions)
{
    const std::pair<const char*, const char*> lookups[] = {
        {"zip", "Zip Archive"}, {"TGZ", "Gnu Zip Archive"}, {"lha", "LHarc Archive"},
        {"01", "Mime Archive"}, {"xxe", "XXEncode Archive"}, {"txt", "Text File"}, {"exe", nullptr}, {"", nullptr}};
    for (const auto& [extension, name] : lookups)
        EXPECT_EQ(Manager()->FindTemplateByExtension(extension), name ? TemplateNamed(name) : nullptr) << extension;

    // A type can have several extensions, but a new archive gets the default one: "lha" finds the
    // LHarc type, whose own extension is .lzh. Unlike the lookup, this result includes the dot.
    EXPECT_EQ(TemplateNamed("Gnu Zip Archive")->GetDefaultExtension(), ".gz");
    EXPECT_EQ(TemplateNamed("LHarc Archive")->GetDefaultExtension(), ".lzh");

    // The iterator starts before the first piece, so Next has to be called before GetExtension.
    // Two separators in a row give a piece that is a lone semicolon: ".a;;.b" is read as .a, then
    // ; and then .b.
    const std::pair<const char*, std::vector<CString>> pieces[] = {
        {".uu;.uue", {".uu", ".uue"}}, {".gz", {".gz"}}, {"", {}}, {".a;;.b", {".a", ";", ".b"}}};
    for (const auto& [text, expected] : pieces)
    {
        std::vector<CString> found;
        for (CDocTypeIterator iterator(text); iterator.Next();)
            found.push_back(iterator.GetExtension());
        EXPECT_EQ(found, expected) << text;
    }
}

TEST_F(DocumentTypes, OpenByContentAndOnlyOnce)
{
    // The second argument decides whether the content counts. No type has the extension .dat, so
    // false finds nothing, while true recognises the zip data.
    const CRefPtr<CTessaryFile> dat = g_dosFileSystem.FindByPath(Path("a.dat"));
    EXPECT_FALSE(Manager()->FindTemplateForFile(Path("a.dat"), false, dat.Get(), nullptr).docTemplate);
    EXPECT_EQ(Manager()->FindTemplateForFile(Path("a.dat"), true, dat.Get(), nullptr).docTemplate,
              TemplateNamed("Zip Archive"));

    CDocument* first = m_app.OpenDocumentFile(Path("a.dat"), true, nullptr);
    ASSERT_TRUE(first);
    // Opening the same path again returns the document that is already there, the very same
    // object.
    EXPECT_EQ(m_app.OpenDocumentFile(Path("a.dat"), true, nullptr), first);
    // The name says zip, the content tar.
    CDocument* tar = m_app.OpenDocumentFile("\"" + Path("tar.zip") + "\"", true, nullptr);
    // The path was passed in quotation marks, as a command line would have it.
    ASSERT_TRUE(tar);
    EXPECT_EQ(tar->GetDocTemplate(), TemplateNamed("Tar Archive"));
    // Two documents after three successful opens, as the second a.dat added none.
    EXPECT_EQ(Manager()->GetOpenDocuments().size(), 2u);
    EXPECT_EQ(g_messages, std::vector<std::string>{});

    auto* frame = dynamic_cast<CArchiveFrame*>(first->GetViews().front()->GetParentFrame());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetSplitter()->GetColumnCount(), 2);
    EXPECT_EQ(frame->GetSplitter()->GetColumnWidth(0), 150);
    // The bar between the panes follows the mouse.
    CSplitterWnd* splitter = frame->GetSplitter();
    // The bar starts at 150 and is gripped at 152, two pixels in. Moving the mouse to 202 shifts
    // it by 50, to 200 and not to 202, because the distance between grip and edge is kept.
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(152, 20));
    splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(202, 20));
    splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(202, 20));
    EXPECT_EQ(splitter->GetColumnWidth(0), 200);
    // The column width is only the splitter's own record. The window rectangles show that the
    // panes were really moved, with just the bar between them.
    const RECT left = splitter->GetPane(0, 0)->GetWindowRect();
    const RECT right = splitter->GetPane(0, 1)->GetWindowRect();
    EXPECT_EQ(left.right - left.left, 200);
    EXPECT_EQ(right.left - left.right, CSplitterWnd::kBarWidth);
    MainFrame()->ShowWindow(SW_SHOW);
    frame->MDIActivate();
    SaveScreenshot(MainFrame()->m_hWnd, "archive_frame_in_process");
}

// Writes a shell link to the target at the given path. The calling thread must have initialised
// COM. Each interface obtained is released on the way out, and false means that the link could not
// be created or saved.
bool MakeShortcut(const CString& target, const CString& path)
{
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    link->SetPath(target);
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
    {
        // IPersistFile takes wide characters, while the paths here are in the ANSI code page. The
        // length -1 converts the terminating zero as well.
        wchar_t wide[MAX_PATH] = {};
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH);
        saved = SUCCEEDED(file->Save(wide, TRUE));
        file->Release();
    }
    link->Release();
    return saved;
}

// A shortcut opens the archive it points to, which is then open once, under its own name.
TEST_F(DocumentTypes, OpenTheTargetOfAShortcut)
{
    // MakeShortcut creates a COM object, which fails on a thread without this call.
    CoInitialize(nullptr);
    ASSERT_TRUE(MakeShortcut(Path("a.zip"), Path("archive.lnk")));
    CDocument* document = m_app.OpenDocumentFile(Path("archive.lnk"), true, nullptr);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetPathName().CompareNoCase(Path("a.zip")), 0) << document->GetPathName();
    // The document is known under the path of the target, so opening the archive directly finds
    // the one that the shortcut opened.
    EXPECT_EQ(m_app.OpenDocumentFile(Path("a.zip"), true, nullptr), document);
    EXPECT_EQ(g_messages, std::vector<std::string>{});
    CoUninitialize();
}

// One file exists but holds no archive, the other has an archive's name but does not exist. Each
// has to give exactly one message and leave no document.
TEST_F(DocumentTypes, RefuseWhatTheyCannotOpen)
{
    m_directory.Write("notes.txt", "nothing to see\n");
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt", "I don't recognize this format..."},
        {"missing.zip", "Cannot find this file."},
    };
    for (const auto& [name, message] : cases)
    {
        // Cleared in each round, so that the count of 1 belongs to this file alone.
        g_messages.clear();
        EXPECT_FALSE(m_app.OpenDocumentFile(Path(name), true, nullptr)) << name;
        ASSERT_EQ(g_messages.size(), 1u) << name;
        EXPECT_NE(g_messages[0].find(message), std::string::npos) << g_messages[0];
    }
    EXPECT_TRUE(Manager()->GetOpenDocuments().empty());

    // Near misses of the DDE syntax. The first three break off inside a quoted argument, the
    // fourth has a capital in the command's name, which counts, and the last lacks the square
    // brackets.
    for (const char* command : {"[open(\"no quote", "[print(\"a.zip", "[printto(\"a.zip\",\"printer\",\"driver",
                                "[Open(\"a.zip\")]", "open(\"a.zip\")"})
        EXPECT_FALSE(Manager()->ProcessDDECommand(command)) << command;
}

// A document type of this test, whose documents say whether they may close.
class CAskingDocument : public CDocument
{
    // The template is given only the runtime class and creates the document from it, which needs
    // dynamic creation.
    DECLARE_DYNCREATE(CAskingDocument)

public:
    // Returning false refuses the close; the counter shows how many documents were asked.
    bool SaveModified() override
    {
        ++s_asked;
        return s_answer;
    }
    // Static, because the template creates the documents and the test sets the answer for all of
    // them at once. Both values outlive a test and have to be set before each use.
    static int s_asked;
    static bool s_answer;
};
IMPLEMENT_DYNCREATE(CAskingDocument, CDocument)
int CAskingDocument::s_asked = 0;
bool CAskingDocument::s_answer = false;

// Draws nothing, which is enough for windows that only have to open and close.
class CBlankView : public CView
{
    DECLARE_DYNCREATE(CBlankView)

public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

// The class library's document as it is, with nowhere to save to.
class CPlainDocument : public CDocument
{
    DECLARE_DYNCREATE(CPlainDocument)
};
IMPLEMENT_DYNCREATE(CPlainDocument, CDocument)

// With an archive window active the main window still asks every modified archive before anything closes.
TEST_F(DocumentTypes, ClosingAsksEveryDocumentFirst)
{
    auto* docTemplate = new CMultiDocTemplate(IDR_ZIP_TYPE, RUNTIME_CLASS(CAskingDocument),
                                              RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CBlankView));
    Manager()->AddDocTemplate(docTemplate);
    // A null path makes a new document instead of reading a file.
    for (int count = 0; count < 2; ++count)
        ASSERT_TRUE(docTemplate->OpenDocumentFile(nullptr));
    ASSERT_TRUE(MainFrame()->GetActiveDocument());

    CAskingDocument::s_asked = 0;
    CAskingDocument::s_answer = false;
    // The first refusal ends the round: one document is asked, the second is not, and both stay
    // open.
    MainFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(CAskingDocument::s_asked, 1);
    ASSERT_TRUE(m_app.m_pMainWnd);
    EXPECT_EQ(docTemplate->GetDocuments().size(), 2u);

    // The count starts again, so that the 2 below comes from the second attempt alone.
    CAskingDocument::s_asked = 0;
    CAskingDocument::s_answer = true;
    // The window goes; the application stays the owner of the object until then.
    CWnd* main = m_app.m_pMainWnd;
    // The pointer was copied first, because m_pMainWnd is null once this close has gone through.
    main->SendMessage(WM_CLOSE);
    EXPECT_EQ(CAskingDocument::s_asked, 2);
    EXPECT_TRUE(docTemplate->GetDocuments().empty());
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // With no temporary files left over, nothing was asked.
    EXPECT_EQ(g_messages, std::vector<std::string>{});
    // The window is gone already; what is left for this call is the quit message.
    CloseMainWindow();
}

// Builds the memory block that WM_DROPFILES carries: a DROPFILES header, then each path with its
// terminating zero, then one more zero. Two paths "a" and "b" give the five bytes a, 0, b, 0, 0
// after the header. The tests pass the handle on with the message and do not free it.
HGLOBAL MakeDrop(const std::vector<CString>& paths)
{
    std::string names;
    for (const CString& path : paths)
        names += std::string(path.GetString()) + '\0';
    // The extra zero ends the list. It is appended as a character, since the literal "\0" would
    // count as a text of no length and add nothing.
    names += '\0';
    // The zeroed header leaves fWide at FALSE, which marks the names as ANSI characters.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the distance in bytes from the start of the header to the first name.
    drop->pFiles = sizeof(DROPFILES);
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    return memory;
}

// An archive with a member deleted and not saved yet.
CArchiverDocument* OpenChanged(CQuorlenApplication& app, const CString& path)
{
    // Gives null when the file does not open, is no archive document, or is still unmodified after
    // the deletion. A caller's ASSERT_TRUE therefore also proves that there is a change to ask
    // about.
    auto* document = dynamic_cast<CArchiverDocument*>(app.OpenDocumentFile(path, true, nullptr));
    if (!document)
        return nullptr;
    if (const CRefPtr<CTessaryFile> member = document->GetRootFolder()->FindChild("a.txt"))
        member->Delete();
    return document->IsModified() ? document : nullptr;
}

// The frame around the document's first view, or null for a document without views.
CFrameWnd* FrameOf(CDocument* document)
{
    return document->GetViews().empty() ? nullptr : document->GetViews().front()->GetParentFrame();
}

// Closing one archive window, by its close box or by File > Close, asks first; Cancel keeps it, No drops the
// change and Yes writes it into the file.
TEST_F(DocumentTypes, ClosingAChangedArchiveAsksWhetherToSaveIt)
{
    enum class Way
    {
        CloseBox,
        FileClose
    };
    // What one answer should lead to: stays tells whether the document is still open afterwards,
    // and members is what unzip then lists in the file on disk. Only Yes takes a.txt out of it.
    struct Case
    {
        Way way;
        int answer;
        bool stays;
        const char* members;
    };
    const Case cases[] = {
        {Way::CloseBox, IDCANCEL, true, "a.txt\nb.txt\n"},   {Way::CloseBox, IDNO, false, "a.txt\nb.txt\n"},
        {Way::CloseBox, IDYES, false, "b.txt\n"},             {Way::FileClose, IDCANCEL, true, "a.txt\nb.txt\n"},
        {Way::FileClose, IDNO, false, "a.txt\nb.txt\n"},     {Way::FileClose, IDYES, false, "b.txt\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.way == Way::CloseBox ? "close box" : "File > Close") << ", answer "
                                        << c.answer);
        // A fresh copy for each round, since an earlier Yes has rewritten the file.
        m_directory.MustRun("cp a.zip changed.zip");
        CArchiverDocument* document = OpenChanged(m_app, Path("changed.zip"));
        ASSERT_TRUE(document);
        CFrameWnd* frame = FrameOf(document);
        ASSERT_TRUE(frame);
        g_messages.clear();
        g_answer = c.answer;
        // The close box is a message to the archive's own frame. File > Close goes to the main
        // window, which has to find the active archive itself.
        if (c.way == Way::CloseBox)
            frame->SendMessage(WM_CLOSE);
        else
            MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
        EXPECT_EQ(g_messages, std::vector<std::string>{"Save changes to changed.zip?"});
        EXPECT_EQ(Manager()->GetOpenDocuments().size(), c.stays ? 1u : 0u);
        EXPECT_EQ(m_directory.MustRun("unzip -Z1 changed.zip"), c.members);
        // After Cancel the archive is still open, and the next round would get this same document
        // for the path. Closing it with No drops the change and leaves the file alone.
        if (c.stays)
        {
            EXPECT_TRUE(IsWindow(frame->m_hWnd));
            g_answer = IDNO;
            document->OnCloseDocument();
        }
    }
    // An archive without changes goes without a question.
    ASSERT_TRUE(m_app.OpenDocumentFile(Path("a.zip"), true, nullptr));
    g_messages.clear();
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    EXPECT_TRUE(Manager()->GetOpenDocuments().empty());
    EXPECT_EQ(g_messages, std::vector<std::string>{});
}

// File > Exit, the end of the Windows session and the main window's close ask for every changed archive; one
// Cancel keeps the program and all its windows.
TEST_F(DocumentTypes, EndingTheProgramAsksForEveryChangedArchive)
{
    m_directory.MustRun("cp a.zip one.zip && cp a.zip two.zip");
    ASSERT_TRUE(OpenChanged(m_app, Path("one.zip")));
    ASSERT_TRUE(OpenChanged(m_app, Path("two.zip")));
    // The whole content is kept, so that the comparison at the end would notice any rewriting and
    // not just a changed list of members.
    const std::string before = m_directory.Read("one.zip");

    g_answer = IDCANCEL;
    MainFrame()->SendMessage(WM_COMMAND, ID_APP_EXIT);
    // Gives messages that the exit command has posted their turn, so that a late close would show
    // up in the checks below.
    PumpMessages(100);
    ASSERT_TRUE(m_app.m_pMainWnd);
    // One Cancel settles it, so the second changed archive is not asked about.
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(Manager()->GetOpenDocuments().size(), 2u);

    g_messages.clear();
    // A result of 0 refuses the end of the session.
    EXPECT_EQ(MainFrame()->SendMessage(WM_QUERYENDSESSION, 0, 0), 0);
    EXPECT_EQ(g_messages.size(), 1u);
    g_messages.clear();
    g_answer = IDNO;
    EXPECT_NE(MainFrame()->SendMessage(WM_QUERYENDSESSION, 0, 0), 0);
    // Sorted because the order in which the archives are asked is not part of what is checked.
    std::sort(g_messages.begin(), g_messages.end());
    EXPECT_EQ(g_messages, (std::vector<std::string>{"Save changes to one.zip?", "Save changes to two.zip?"}));
    // Allowing the session to end closes nothing yet; both archives stay open with their changes.
    EXPECT_EQ(Manager()->GetOpenDocuments().size(), 2u);

    // No for one, Yes for the other: the program ends with only that one written.
    g_messages.clear();
    // The answers go by text, so the result does not depend on which archive is asked first.
    g_answers = {{"Save changes to one.zip?", IDNO}, {"Save changes to two.zip?", IDYES}};
    MainFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    EXPECT_TRUE(Manager()->GetOpenDocuments().empty());
    EXPECT_EQ(m_directory.Read("one.zip"), before);
    EXPECT_EQ(m_directory.MustRun("unzip -Z1 two.zip"), "b.txt\n");
    CloseMainWindow();
}

// A document that cannot be saved, answered Yes, keeps its window.
TEST_F(DocumentTypes, AFailedSaveKeepsTheWindow)
{
    auto* docTemplate = new CMultiDocTemplate(IDR_ZIP_TYPE, RUNTIME_CLASS(CPlainDocument),
                                              RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CBlankView));
    Manager()->AddDocTemplate(docTemplate);
    CDocument* document = docTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(document);
    // Only a modified document is asked about when it closes.
    document->SetModifiedFlag(true);
    g_answer = IDYES;
    FrameOf(document)->SendMessage(WM_CLOSE);
    ASSERT_EQ(g_messages.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text. The name after it is left open.
    EXPECT_EQ(g_messages[0].rfind("Save changes to ", 0), 0u) << g_messages[0];
    EXPECT_EQ(docTemplate->GetDocuments().size(), 1u);
    // g_answer is still IDYES here. Without the modified flag the fixture's destructor finds
    // nothing to save and can close the document.
    document->SetModifiedFlag(false);
}

// Longer titles are cut at 255 characters; a window without a title gives an empty text.
std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// The archive windows are children of this client window and not of the main window, so they have
// to be counted here.
HWND MdiClientOf(CWnd* main)
{
    return FindWindowExA(main->m_hWnd, nullptr, "MDIClient", nullptr);
}

// Counts the direct children only: GW_CHILD gives the first and GW_HWNDNEXT its siblings, so panes
// and views inside an archive window do not add to it.
int CountChildWindows(HWND parent)
{
    int count = 0;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

// A file that does not open leaves no window, no document and no entry in the Window menu behind.
TEST_F(DocumentTypes, AFailedOpenLeavesNothingBehind)
{
    m_directory.Write("notes.txt", "nothing to see\n");
    // A local header's signature followed by nothing that is one.
    m_directory.Write("damaged.zip", std::string("PK\x03\x04", 4) + std::string(64, '\xFF'));
    // Cut short, it looks like the first part of several; the user has no second.
    m_directory.MustRun("head -c 100 a.zip >cut.zip");
    // The count before any attempt. A window that was created and then dropped must not leave an
    // item behind.
    const HMENU windowMenu = CMDIFrameWnd::FindWindowMenu(GetMenu(MainFrame()->m_hWnd));
    ASSERT_TRUE(windowMenu);
    const int items = GetMenuItemCount(windowMenu);
    for (const std::string name : {"notes.txt", "damaged.zip", "cut.zip"})
    {
        g_messages.clear();
        const bool cut = name == "cut.zip";
        // Has to be arranged before the open, which does not return while the dialog is up.
        if (cut)
            AnswerNextDialog(IDCANCEL, "DocumentTypes.OpenPartCancelled");
        EXPECT_FALSE(m_app.OpenDocumentFile(Path(name.c_str()), true, nullptr)) << name;
        if (cut)
        {
            EXPECT_TRUE(WasDialogAnswered());
        }
        EXPECT_EQ(g_messages.size(), 1u) << name << ": " << testing::PrintToString(g_messages);
        // Lets posted messages of the closing windows run, so that what is counted next is the
        // final state.
        PumpMessages(50);
        EXPECT_TRUE(Manager()->GetOpenDocuments().empty()) << name;
        EXPECT_EQ(CountChildWindows(MdiClientOf(MainFrame())), 0) << name;
        EXPECT_EQ(GetMenuItemCount(windowMenu), items) << name;
    }
    // The next archive is the Window menu's first.
    ASSERT_TRUE(m_app.OpenDocumentFile(Path("a.zip"), true, nullptr));
    EXPECT_EQ(CountChildWindows(MdiClientOf(MainFrame())), 1);
    char text[64] = {};
    // The entry of the open window is the last item of the menu. Its number 1 shows that the three
    // failed attempts have used up no number.
    GetMenuStringA(windowMenu, static_cast<UINT>(GetMenuItemCount(windowMenu) - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&1 a.zip");
}

// An archive document whose reading fails with an error of the class library's, as a file error is.
class CUnreadableDocument : public CArchiverDocument
{
    DECLARE_DYNCREATE(CUnreadableDocument)

public:
    bool OpenArchive(const CString& path, FileSize, CProgressManager*) override
    {
        // Thrown as a pointer, in the manner of the class library, so whoever catches it has to
        // call Delete on it.
        throw new CFileException(CQuorlenApplication::kFileNotFound, ERROR_SHARING_VIOLATION, path);
    }
};
IMPLEMENT_DYNCREATE(CUnreadableDocument, CArchiverDocument)

TEST_F(DocumentTypes, AnOpenThatThrowsLeavesNoWindowBehind)
{
    auto* docTemplate = new CArcDocTemplate(IDR_ZIP_TYPE, RUNTIME_CLASS(CUnreadableDocument),
                                            RUNTIME_CLASS(CArchiveFrame), RUNTIME_CLASS(CDirectoryView),
                                            RUNTIME_CLASS(CZipArchiver), 0);
    Manager()->AddDocTemplate(docTemplate);
    // The reference is held in a variable, which keeps the file object alive throughout the call
    // below.
    const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(Path("a.zip"));
    bool thrown = false;
    try
    {
        // Called on the template and not through the application, so that the exception arrives in
        // the catch below.
        docTemplate->OpenDocumentFile(file.Get(), true, 0, nullptr, true, nullptr);
    }
    catch (CException* exception)
    {
        // An exception thrown as a pointer is released by its own Delete; the handler has nothing
        // else that would free it.
        exception->Delete();
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    PumpMessages(50);
    EXPECT_TRUE(docTemplate->GetDocuments().empty());
    EXPECT_EQ(CountChildWindows(MdiClientOf(MainFrame())), 0);
}

// The main window names the active archive while it is not maximised; maximised, the system names it.
TEST_F(DocumentTypes, TheMainTitleNamesTheActiveArchive)
{
    const HWND main = MainFrame()->m_hWnd;
    // With no archive open the title is the program's name alone.
    EXPECT_EQ(WindowText(main), "Quorlen");
    CDocument* first = m_app.OpenDocumentFile(Path("a.zip"), true, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(WindowText(main), "Quorlen - a.zip");
    CDocument* second = m_app.OpenDocumentFile(Path("tar.zip"), true, nullptr);
    ASSERT_TRUE(second);
    EXPECT_EQ(WindowText(main), "Quorlen - tar.zip");

    const HWND client = MdiClientOf(MainFrame());
    // For a maximised child Windows adds the child's title in brackets to the frame's own. If the
    // program kept the archive's name in its title as well, it would appear twice.
    SendMessageA(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(FrameOf(second)->m_hWnd), 0);
    EXPECT_EQ(WindowText(main).find("Quorlen - tar.zip"), std::string::npos) << WindowText(main);
    EXPECT_NE(WindowText(main).find("tar.zip"), std::string::npos) << WindowText(main);
    SaveScreenshot(main, "DocumentTypes.MaximisedTitle");
    SendMessageA(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(FrameOf(second)->m_hWnd), 0);
    EXPECT_EQ(WindowText(main), "Quorlen - tar.zip");

    // Activating the other window, or closing this one, names the other.
    static_cast<CMDIChildWnd*>(FrameOf(first))->MDIActivate();
    EXPECT_EQ(WindowText(main), "Quorlen - a.zip");
    static_cast<CMDIChildWnd*>(FrameOf(second))->MDIActivate();
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    // Closing the active window makes the remaining one active, and the title follows without a
    // further command.
    EXPECT_EQ(WindowText(main), "Quorlen - a.zip");
    SaveScreenshot(main, "DocumentTypes.MainTitle");
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    // A message loop sends this message when it is idle. None is running here, so the test sends
    // it to have the title brought up to date after the last close.
    MainFrame()->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(WindowText(main), "Quorlen");
}

// Returns the recent files as the File menu shows them. WM_INITMENUPOPUP is what the frame
// receives when the user opens the menu, and handling it fills in the entries, so it has to come
// before the items are read.
std::vector<std::string> RecentMenuTexts(CMainFrame* frame)
{
    HMENU file = GetSubMenu(GetMenu(frame->m_hWnd), 0);
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    std::vector<std::string> texts;
    for (int position = 0; position < GetMenuItemCount(file); ++position)
    {
        const UINT id = GetMenuItemID(file, position);
        // Keeps the sixteen ids that start at ID_FILE_MRU_FIRST. A submenu reports its id as the
        // largest UINT and drops out here too.
        if (id < ID_FILE_MRU_FIRST || id > ID_FILE_MRU_FIRST + 15)
            continue;
        char text[128] = {};
        GetMenuStringA(file, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        texts.emplace_back(text);
    }
    return texts;
}

// The lengths are compared first, because the subtraction is unsigned: with a text of 3 and an end
// of 5 characters it would wrap to a huge position. Texts of equal length match only if they are
// the same.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every archive opened and every Save As joins the recent files, newest first; they are there at the next
// start, and choosing one opens it.
TEST_F(DocumentTypes, RememberTheRecentFiles)
{
    m_app.LoadRecentFileList(4);
    CMyRecentFileList* list = m_app.GetRecentFileList();
    ASSERT_TRUE(list);
    // Entries of earlier runs would upset the order checked below. Going from the last to the
    // first, no removal moves an entry that is still to be removed.
    for (int index = list->GetSize() - 1; index >= 0; --index)
        list->Remove(index);

    auto* zip = dynamic_cast<CArchiverDocument*>(m_app.OpenDocumentFile(Path("a.zip"), true, nullptr));
    ASSERT_TRUE(zip);
    const HGLOBAL drop = MakeDrop({Path("tar.zip")});
    MainFrame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    ASSERT_EQ(Manager()->GetOpenDocuments().size(), 2u);
    // Saved under a new name, as Save As does once its dialog has the name.
    ASSERT_TRUE(zip->DoSave(Path("copy.zip"), true));
    // What does not open is not remembered.
    m_directory.Write("notes.txt", "nothing to see\n");
    EXPECT_FALSE(m_app.OpenDocumentFile(Path("notes.txt"), true, nullptr));
    // Opened as a.zip, then tar.zip, then saved as copy.zip, so the list reads the other way
    // round. The failed notes.txt appears nowhere.
    EXPECT_EQ((*list)[0].CompareNoCase(Path("copy.zip")), 0) << (*list)[0];
    EXPECT_EQ((*list)[1].CompareNoCase(Path("tar.zip")), 0) << (*list)[1];
    EXPECT_EQ((*list)[2].CompareNoCase(Path("a.zip")), 0) << (*list)[2];
    EXPECT_EQ((*list)[3], "");

    const std::vector<std::string> texts = RecentMenuTexts(MainFrame());
    // The list has four places, but only the three that are filled make a menu item.
    ASSERT_EQ(texts.size(), 3u) << testing::PrintToString(texts);
    EXPECT_EQ(texts[0].substr(0, 3), "&1 ");
    EXPECT_TRUE(EndsWith(texts[0], "copy.zip")) << texts[0];
    EXPECT_TRUE(EndsWith(texts[2], "a.zip")) << texts[2];

    // The next start reads them back, and its File menu opens one.
    m_app.CloseAllDocuments(false);
    // Written out before it is loaded again, since the settings are the only link between one
    // start and the next.
    list->WriteList();
    m_app.LoadRecentFileList(4);
    ASSERT_EQ(m_app.GetRecentFileList()->GetSize(), 4);
    EXPECT_EQ((*m_app.GetRecentFileList())[1].CompareNoCase(Path("tar.zip")), 0);
    // The id counts from the first entry, so adding 1 chooses the second, tar.zip.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST + 1);
    ASSERT_EQ(Manager()->GetOpenDocuments().size(), 1u);
    EXPECT_EQ(Manager()->GetOpenDocuments().front()->GetPathName().CompareNoCase(Path("tar.zip")), 0);
    // The one message comes from notes.txt above; opening from the menu has added none.
    EXPECT_EQ(g_messages, std::vector<std::string>{"I don't recognize this format..."});
    m_app.CloseAllDocuments(false);
    // The list is emptied and written once more, so that the files of this test do not turn up in
    // another one.
    for (int index = 3; index >= 0; --index)
        m_app.GetRecentFileList()->Remove(index);
    m_app.GetRecentFileList()->WriteList();
}

// After a start for DDE, an archive that the shell opens is the user's: a later print does not end the program.
TEST_F(DocumentTypes, ADdeOpenGivesTheProgramToTheUser)
{
    CCommandLineInfo info;
    // This is how the shell starts the program when it means to send the file by DDE afterwards.
    // Until a document is opened that way, the program does not count as the user's.
    info.m_nShellCommand = CCommandLineInfo::FileDDE;
    EXPECT_TRUE(m_app.ProcessShellCommand(info));
    EXPECT_FALSE(m_app.IsUserControlled());
    EXPECT_TRUE(Manager()->ProcessDDECommand("[open(\"" + Path("a.zip") + "\")]"));
    EXPECT_TRUE(m_app.IsUserControlled());
    // The print command works on an archive of its own and leaves it closed, so a.zip is the only
    // document at the end.
    EXPECT_TRUE(Manager()->ProcessDDECommand("[print(\"" + Path("tar.zip") + "\")]"));
    // Time for a close that the print command might have posted; the main window must still be
    // there afterwards.
    PumpMessages(200);
    ASSERT_TRUE(m_app.m_pMainWnd);
    EXPECT_TRUE(IsWindow(m_app.m_pMainWnd->m_hWnd));
    EXPECT_EQ(Manager()->GetOpenDocuments().size(), 1u);
}

// Reads a text below the classes root. A missing key or value gives "(none)" and a value of
// another type "(binary)", so the tests can compare every outcome as a plain string.
CString ReadClassesRoot(const char* key, const char* name = "")
{
    os::KeyHandle handle;
    os::RegistryValue value;
    if (os::OpenKey(os::kClassesRoot, key, false, handle) != 0 || os::QueryValue(handle.get(), name, value) != 0)
        return "(none)";
    // The stored bytes include the terminating zero. Going through c_str stops there and leaves it
    // out of the result.
    return value.type == os::ValueType::String ? CString(value.bytes.c_str()) : CString("(binary)");
}

// Opens the key with the flag set that the reading function leaves off, and replaces its unnamed
// value. The zero is added by hand, because a registry string is stored with its terminator.
void WriteClassesRoot(const char* key, const CString& text)
{
    os::KeyHandle handle;
    os::OpenKey(os::kClassesRoot, key, true, handle);
    os::SetValue(handle.get(), "", os::RegistryValue{os::ValueType::String, std::string(text) + '\0'});
}

// The preferences associate the extensions: another program's are taken over, ".txt" never, and taking the
// association back leaves what is not ours.
TEST_F(DocumentTypes, AssociateTheirExtensionsOnRequest)
{
    // The test changes these associations of the system it runs on, so their former texts are kept
    // for the last step.
    const CString savedGz = ReadClassesRoot(".gz");
    const CString savedTxt = ReadClassesRoot(".txt");
    // The starting point is one extension held by another program, which may be taken over, and
    // the text files, which may not.
    WriteClassesRoot(".gz", "OtherProgram.gz");
    WriteClassesRoot(".txt", "txtfile");
    EXPECT_TRUE(TemplateNamed("Gnu Zip Archive")->IsClaimedByOtherType());

    // Both gzip extensions now lead to the same type key, so the open command has to be registered
    // only once.
    m_app.RegisterFileTypes(true, false);
    EXPECT_EQ(ReadClassesRoot(".gz"), "Quorlen.gz");
    EXPECT_EQ(ReadClassesRoot(".tgz"), "Quorlen.gz");
    EXPECT_EQ(ReadClassesRoot(".txt"), "txtfile");
    // The shell puts the path in place of %1. The result has the form that ProcessDDECommand
    // accepts.
    EXPECT_EQ(ReadClassesRoot("Quorlen.gz\\shell\\open\\ddeexec"), "[open(\"%1\")]");
    EXPECT_FALSE(TemplateNamed("Gnu Zip Archive")->IsClaimedByOtherType());

    // The second argument switches the handlers on here and off below.
    m_app.RegisterShellHandlers(false, true);
    // The class id is read back from the registry and used to find the other keys, so the test
    // does not have to know it.
    const CString classId = ReadClassesRoot("Quorlen.gz\\shellex\\DropHandler");
    EXPECT_EQ(ReadClassesRoot("CLSID\\" + classId), "Quorlen");
    EXPECT_EQ(ReadClassesRoot("Folder\\shellex\\DragDropHandlers\\Quorlen"), classId);
    m_app.RegisterShellHandlers(false, false);
    EXPECT_EQ(ReadClassesRoot("CLSID\\" + classId), "(none)");
    EXPECT_EQ(ReadClassesRoot("Folder\\shellex\\DragDropHandlers\\Quorlen"), "(none)");

    // Another program takes .tgz after the association was made. Giving up the types must then
    // remove .gz, which still points to the type here, but leave .tgz alone.
    WriteClassesRoot(".tgz", "OtherProgram.tgz");
    m_app.RegisterFileTypes(false, false);
    EXPECT_EQ(ReadClassesRoot(".gz"), "(none)");
    EXPECT_EQ(ReadClassesRoot(".tgz"), "OtherProgram.tgz");
    EXPECT_EQ(ReadClassesRoot("Quorlen.gz"), "(none)");
    EXPECT_EQ(ReadClassesRoot(".txt"), "txtfile");

    // Every start writes the types' own keys again.
    Manager()->RegisterDocumentTypeKeys(true);
    // "(none)" is the reading function's word for a missing text, so such a key is deleted instead
    // of being given that word as its value.
    for (const auto& [key, text] : {std::pair{".gz", savedGz}, std::pair{".tgz", CString("(none)")}, std::pair{".txt", savedTxt}})
    {
        if (text == "(none)")
            os::DeleteKey(os::kClassesRoot, key);
        else
            WriteClassesRoot(key, text);
    }
}

// Each type's DefaultIcon names an icon of the program that the shell can take out of it, the one whose id is
// the type's resource id.
TEST_F(DocumentTypes, EveryDefaultIconGivesAnIcon)
{
    // The icons are looked up through the registry, so the types' keys have to be there first.
    Manager()->RegisterDocumentTypeKeys(true);
    // The icons are drawn in columns of 40 pixels, which makes room for twenty in one row.
    const HWND shown = CreateWindowExA(0, "STATIC", "Icons", WS_POPUP | WS_VISIBLE, 40, 40, 20 * 40, 50, nullptr,
                                       nullptr, nullptr, nullptr);
    ASSERT_NE(shown, nullptr);
    PumpMessages(50);
    HDC dc = GetDC(shown);
    int types = 0;
    for (CDocTemplate* docTemplate : Manager()->GetTemplates())
    {
        const CString id = docTemplate->GetDocString(CDocTemplate::regFileTypeId);
        // A type without a file type id has no key in the registry and so no icon to check.
        if (id.IsEmpty())
            continue;
        const CString value = ReadClassesRoot(id + "\\DefaultIcon");
        SCOPED_TRACE(value.GetString());
        // The value is a path, a comma and a number. The last comma is taken, because the path may
        // contain commas itself.
        const int comma = value.ReverseFind(',');
        ASSERT_GT(comma, 0);
        const int index = std::atoi(value.Mid(comma + 1));
        EXPECT_EQ(index, -static_cast<int>(static_cast<CArcDocTemplate*>(docTemplate)->GetResourceID()));
        // A negative number asks for the icon with that resource id and not for the one at that
        // position in the file, so the icons may be reordered without breaking the registered
        // values.
        const HICON icon = ExtractIconA(GetModuleHandleA(nullptr), value.Left(comma), static_cast<UINT>(index));
        ASSERT_NE(icon, nullptr);
        // ExtractIcon returns null when the file has no such icon, and 1 when the file is not one
        // that can hold icons.
        ASSERT_NE(icon, reinterpret_cast<HICON>(1));
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        // An icon in black and white has no colour bitmap, so its mask is measured instead.
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 32);
        // GetIconInfo hands out copies of both bitmaps, which belong to the caller and are not
        // freed with the icon.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        // Each icon starts 4 pixels into its column: the first at 4, the second at 44, the third
        // at 84.
        DrawIcon(dc, 4 + types * 40, 8, icon);
        DestroyIcon(icon);
        ++types;
    }
    ReleaseDC(shown, dc);
    EXPECT_GE(types, 18);
    SaveScreenContents(shown, "DocumentTypes.Icons");
    DestroyWindow(shown);
}

// The filter is a chain of pairs, a description and its patterns, each closed by a bar, with one
// more bar at the end. The LHarc piece shows that the two halves can differ in order: the
// description has *.lha first, the pattern *.lzh.
TEST_F(DocumentTypes, OfferTheirFiltersInTheOpenDialog)
{
    const CString filter = Manager()->BuildOpenFilter(nullptr);
    for (const char* piece : {"Arj Files (*.arj)|*.arj|", "Gnu Zip Files (*.gz,*.tgz)|*.gz;*.tgz|",
                              "LHarc Files (*.lha,*.lzh)|*.lzh;*.lha|", "|All Formats|*.arc;*.arj;",
                              "*.zip;*.zoo|All Files (*.*)|*.*||"})
        EXPECT_GE(filter.Find(piece), 0) << piece;
    // 24 is the length of the expected text, so this checks that nothing comes before the Arj
    // type.
    EXPECT_EQ(filter.Left(24), "Arj Files (*.arj)|*.arj|");
    // With a type given, only that type and All Files are offered, without the entry for all
    // formats.
    EXPECT_EQ(Manager()->BuildOpenFilter(TemplateNamed("Zip Archive")),
              "Zip Files (*.zip)|*.zip|All Files (*.*)|*.*||");

    // File Open through the system's dialog, driven from another thread while the command waits for it.
    std::string filters;
    std::thread user([&] {
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = FindWindowA("#32770", "Open")) != nullptr; });
        if (!dialog)
            return;
        HWND types = nullptr;
        // The dialog can exist before its controls are filled, so the thread waits until cmb1, the
        // list of file types, has entries.
        WaitFor([&] {
            types = GetDlgItem(dialog, cmb1);
            return IsWindowVisible(dialog) && types && SendMessageA(types, CB_GETCOUNT, 0, 0) > 0;
        });
        for (int index = 0; index < SendMessageA(types, CB_GETCOUNT, 0, 0); ++index)
        {
            char text[128] = {};
            SendMessageA(types, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
            filters += std::string(text) + "\n";
        }
        SaveScreenshot(dialog, "open_dialog");
        // cmb13 is the field for the file name. The full path makes the choice independent of the
        // folder in which the dialog opens.
        SetDlgItemTextA(dialog, cmb13, Path("tar.zip"));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    user.join();
    // Reading the control checks what the dialog has made of the filter string: the descriptions
    // in their order, without the patterns.
    EXPECT_NE(filters.find("Zip Files (*.zip)\nZoo Files (*.zoo)\nAll Formats\nAll Files (*.*)\n"), std::string::npos)
        << filters;
    const std::vector<CDocument*> documents = Manager()->GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1u);
    // The name ends in .zip, but the type comes from the content here too.
    EXPECT_EQ(documents[0]->GetDocTemplate(), TemplateNamed("Tar Archive"));
}

TEST_F(DocumentTypes, BatchExtractPutsEachArchiveBesideItself)
{
    // The source files are deleted after packing, so one.txt and two.txt can be in the folder at
    // the end only if they were extracted.
    m_directory.MustRun("mkdir -p batch/in && cd batch/in && echo first >one.txt && echo second >two.txt && "
                        "zip -q ../a.zip one.txt && tar cf ../t.tar two.txt && cd .. && rm -r in");
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof previous, previous);
    // The bare names typed into the dialog are meant for this folder, so it is made the current
    // one before the command.
    SetCurrentDirectoryA(Path("batch"));
    std::thread user([&] {
        HWND dialog = nullptr;
        WaitFor([&] { return (dialog = FindWindowA("#32770", "Batch Extract")) != nullptr && IsWindowVisible(dialog); });
        if (!dialog)
            return;
        // Several files are given as quoted names with spaces between them.
        SetDlgItemTextA(dialog, cmb13, "\"a.zip\" \"t.tar\"");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    MainFrame()->SendMessage(WM_COMMAND, ID_ACTION_BATCH_EXTRACT);
    user.join();
    // The current directory belongs to the whole process, so it is put back before other tests
    // rely on it.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(m_directory.MustRun("cd batch && ls"), "a.zip\none.txt\nt.tar\ntwo.txt\n");
    EXPECT_EQ(m_directory.Read("batch/one.txt"), "first\n");
    // Extracting in a batch opens no archive windows.
    EXPECT_TRUE(Manager()->GetOpenDocuments().empty());
    EXPECT_EQ(g_messages, std::vector<std::string>{});
}

// A text may contain zero characters, and everything after them has to be shown as well.
TEST_F(DocumentTypes, ShowTextInATextWindow)
{
    // Nineteen characters with a zero in the middle. Taking the size less one keeps that zero and
    // drops only the terminator; measuring it as a C string would stop after "first".
    const char text[] = "first\0second\r\nthird";
    CDocument* document = m_app.CreateTextWindow("notes", CDataBuffer(text, sizeof text - 1));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), "notes");
    EXPECT_EQ(document->GetDocTemplate(), m_app.GetTextTemplate());
    auto* view = dynamic_cast<CEditView*>(document->GetViews().front());
    ASSERT_TRUE(view);
    // The zero appears as a dot. An edit control takes a zero for the end of its text and would
    // otherwise show the first word alone.
    EXPECT_EQ(view->GetText(), "first.second\r\nthird");
    // A text is no archive: neither File New nor the open dialog offers the type.
    EXPECT_EQ(Manager()->GetCreatableTemplates().size(), 15u);
    EXPECT_EQ(Manager()->BuildOpenFilter(nullptr).Find("Text Files"), -1);
    SaveScreenshot(MainFrame()->m_hWnd, "text_window");
}

// A DDE client's window, which counts the acknowledgements it receives. (Within one process the system hands
// their status over in a form of its own; the program's tests check it from outside.)
class CDdeReceiver : public CWnd
{
public:
    int m_answers = 0;

    // Counts every acknowledgement without looking at its status.
    LRESULT OnAck(WPARAM, LPARAM)
    {
        ++m_answers;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDdeReceiver, CWnd)
ON_MESSAGE(WM_DDE_ACK, OnAck)
END_MESSAGE_MAP()

HGLOBAL MakeCommand(const std::string& text)
{
    // A DDE command travels as a global memory handle with its terminating zero, hence the extra
    // byte.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    return memory;
}

// The answer comes once the command has run; a disabled main window, busy with a dialog, runs nothing.
TEST_F(DocumentTypes, AnswerDdeExecuteRequests)
{
    CDdeReceiver client;
    // Created without WS_VISIBLE, as the window is needed only as the address for the answers.
    ASSERT_TRUE(client.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    const std::string open = "[open(\"" + std::string(Path("a.zip")) + "\")]";
    // Packs the command as a DDE client would and names the client window as the sender. The
    // acknowledgement comes back as a message of its own, so the queue is pumped before the result
    // is looked at.
    const auto send = [&](const std::string& command) {
        const LPARAM lParam = PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(MakeCommand(command)));
        MainFrame()->SendMessage(WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(client.m_hWnd), lParam);
        PumpMessages(50);
    };
    // A modal dialog disables its owner in the same way, so this is the state of a busy program.
    EnableWindow(MainFrame()->m_hWnd, FALSE);
    send(open);
    EXPECT_TRUE(Manager()->GetOpenDocuments().empty());
    EnableWindow(MainFrame()->m_hWnd, TRUE);
    send(open);
    EXPECT_EQ(Manager()->GetOpenDocuments().size(), 1u);
    send("[unknown(\"x\")]");
    // Each of the three requests is answered: the one refused while disabled, the one carried out
    // and the unknown one.
    EXPECT_EQ(client.m_answers, 3);
    client.DestroyWindow();
}

// One drop with three files opens three documents, each under its own name and without a question.
TEST_F(DocumentTypes, OpenTheArchivesDroppedOnTheMainWindow)
{
    m_directory.MustRun("cp a.zip c.zip");
    const HGLOBAL drop = MakeDrop({Path("a.zip"), Path("tar.zip"), Path("c.zip")});
    MainFrame()->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop));
    std::vector<CString> titles;
    for (CDocument* document : Manager()->GetOpenDocuments())
        titles.push_back(document->GetTitle());
    // Sorted, since the order in which the files are opened is not what is tested.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<CString>{"a.zip", "c.zip", "tar.zip"}));
    EXPECT_EQ(g_messages, std::vector<std::string>{});
}

// Throws from inside a message handler, the place from which an exception has to be caught before
// it leaves the window procedure.
class CFailingWindow : public CWnd
{
public:
    LRESULT OnFail(WPARAM, LPARAM) { throw new CMessageException(IDS_UNKNOWN_FORMAT); }
    DECLARE_MESSAGE_MAP()
};
// Messages from WM_APP upwards are left to applications, so the number does not meet one of the
// system's.
constexpr UINT kFailMessage = WM_APP + 1;
BEGIN_MESSAGE_MAP(CFailingWindow, CWnd)
ON_MESSAGE(kFailMessage, OnFail)
END_MESSAGE_MAP()

// What goes wrong inside a window is shown, and the program goes on.
TEST_F(DocumentTypes, ShowAFailureThatReachesAWindow)
{
    CFailingWindow window;
    ASSERT_TRUE(window.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
    // The exception does not reach this call. It is turned into a message box, and the sender gets
    // 1 as the result.
    EXPECT_EQ(window.SendMessage(kFailMessage), 1);
    EXPECT_EQ(g_messages, std::vector<std::string>{"I don't recognize this format..."});
    window.DestroyWindow();
}

// Nothing in the test chooses the language; it expects the program to come up in Japanese by
// itself.
TEST(JapaneseMainWindow, HasItsMenusInJapanese)
{
    CQuorlenApplication app;
    ASSERT_TRUE(app.CreateMainFrame());
    CWnd* main = app.m_pMainWnd;
    const HMENU menu = GetMenu(main->m_hWnd);
    std::vector<std::string> titles;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
    {
        // Read as wide characters and turned into UTF-8, so that the comparison does not depend on
        // the ANSI code page of the system.
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
        char utf8[256] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        titles.push_back(utf8);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"ファイル(&F)", "編集(&E)", "アクション(&A)", "オプション(&O)",
                                                "ツリー(&T)", "表示(&V)", "ウィンドウ(&W)", "ヘルプ(&H)"}));
    main->ShowWindow(SW_SHOW);
    SaveScreenshot(main->m_hWnd, "main_window_japanese");
    // The pointer is cleared before the window is destroyed, in the same order as in the fixture.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
}

// Two paths that differ only in case count as the same file. The list is then written, read back
// and checked for entries that should be gone.
TEST(RecentFiles, KeepEachFileOnceNewestFirst)
{
    CTestDirectory directory;
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    // The current directory ends in a backslash only when it is the root of a drive, so one is
    // added in the other cases.
    const CString here = CString(current) + (CString(current).Right(1) == "\\" ? "" : "\\");
    const CString elsewhere = directory.Path("deep\\folder\\names\\archive.zip");
    {
        // The list has four places, keeps its entries under names made from "File%d", and shows at
        // most 30 characters of a path.
        CMyRecentFileList list(ID_FILE_MRU_FIRST, "Recent File List", "File%d", 4, 30);
        list.Add(here + "a.zip");
        list.Add(elsewhere);
        // The same file as the first one in another spelling: it moves back to the front, takes
        // the new spelling and makes no third entry.
        list.Add(here + "A.ZIP");
        EXPECT_EQ(list[0], here + "A.ZIP");
        EXPECT_EQ(list[1], elsewhere);
        EXPECT_EQ(list[2], "");
        // A file in the current directory is shown without its folder.
        EXPECT_EQ(list.GetDisplayName(0), "A.ZIP");
        EXPECT_LE(list.GetDisplayName(1).GetLength(), 30);
        // However much of a long path is cut out, the file name stays whole; "archive.zip" has 11
        // characters.
        EXPECT_EQ(list.GetDisplayName(1).Right(11), "archive.zip");
        // Written once with both files, so that the second writing has an old entry to get rid of
        // and not just a shorter list to store.
        list.WriteList();
        list.Remove(0);
        list.WriteList();
    }
    // A removed file does not come back with the next start.
    CMyRecentFileList list(ID_FILE_MRU_FIRST, "Recent File List", "File%d", 4, 30);
    list.ReadList();
    EXPECT_EQ(list[0], elsewhere);
    EXPECT_EQ(list[1], "");
}

// First a placement is turned into its saved form, then saved forms are turned back into a
// placement and a way to show the window.
TEST(WindowPlacement, IsSavedAndChosenAsTheProgramWasLeft)
{
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.rcNormalPosition = RECT{-1280, 10, -200, 700};
    placement.showCmd = SW_SHOWMINIMIZED;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    const SavedPlacement saved = DescribePlacement(placement);
    // Left, top, right and bottom, each filled with zeros to at least four characters. The sign
    // counts as one of them: 10 becomes 0010, while -200 has four already.
    EXPECT_EQ(saved.rect, "-1280 0010 -200 0700");
    EXPECT_EQ(saved.icon, 1);
    // The window is minimised, but the flag says that it was maximised before, so both marks are
    // saved.
    EXPECT_EQ(saved.max, 1);

    struct Case
    {
        // The first three are what goes in: the two saved marks and the way of showing that the
        // start asks for. The last two are the expected outcome.
        int icon, max, requested, shown;
        UINT flags;
    };
    // Minimised wins over maximised when both are saved, but the flag is kept, so that restoring
    // the window later maximises it. With neither mark set, the requested way stays.
    const Case cases[] = {{0, 0, SW_SHOWNORMAL, SW_SHOWNORMAL, 0},
                          {0, 1, SW_SHOWNORMAL, SW_SHOWMAXIMIZED, WPF_RESTORETOMAXIMIZED},
                          {1, 1, SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED},
                          {1, 0, SW_SHOWNORMAL, SW_SHOWMINNOACTIVE, 0},
                          // A start for DDE or printing keeps its own.
                          {0, 1, SW_HIDE, SW_HIDE, 0}};
    for (const Case& test : cases)
    {
        // The value goes in as the requested way of showing and comes back as the chosen one, so
        // it needs a fresh copy for each case.
        int show = test.requested;
        WINDOWPLACEMENT chosen{};
        ASSERT_TRUE(ChoosePlacement({"-1280 0010 -200 0700", test.icon, test.max}, show, chosen));
        EXPECT_EQ(show, test.shown) << test.icon << test.max;
        EXPECT_EQ(chosen.flags, test.flags) << test.icon << test.max;
        EXPECT_EQ(chosen.rcNormalPosition.left, -1280);
        EXPECT_EQ(chosen.rcNormalPosition.bottom, 700);
    }
    int show = SW_SHOWNORMAL;
    WINDOWPLACEMENT chosen{};
    // When no placement can be chosen, the requested way of showing is left unchanged, although
    // both marks are set here.
    EXPECT_FALSE(ChoosePlacement({"", 1, 1}, show, chosen));
    EXPECT_EQ(show, SW_SHOWNORMAL);
}


// The Wizard command of the Action menu.
TEST_F(DocumentTypes, TheWizardCommandOpensTheWizard)
{
    bool shown = false;
    std::thread user([&] {
        HWND wizard = nullptr;
        // Keeps the result of the wait itself, which is true only if the window was both found and
        // visible.
        shown = WaitFor([&] {
            return (wizard = FindWindowA("#32770", "Quorlen Wizard - Welcome")) != nullptr && IsWindowVisible(wizard);
        });
        if (!wizard)
            return;
        SaveScreenshot(wizard, "wizard_command");
        // Posted and not sent, so that this thread does not wait for the wizard to close. Cancel
        // ends it, and the command below can return.
        PostMessageA(wizard, WM_COMMAND, IDCANCEL, 0);
    });
    MainFrame()->SendMessage(WM_COMMAND, ID_ACTION_WIZARD);
    user.join();
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_messages, std::vector<std::string>{});
}

} // namespace
