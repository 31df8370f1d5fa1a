/*
 * Drives a text document and its edit view through open, save and a save that must ask for a name,
 * with real files in a test directory. The fixture puts a live view in a visible frame, and the
 * tests set text through the view, send the save command to the document and compare the file's
 * bytes. The document's prompt is overridden, so no dialog opens, and message boxes are recorded.
 * One more test creates a style view by its runtime class.
 */
#include "app/documents/DocumentCommands.h"
#include "app/documents/EditDocument.h"
#include "app/documents/StyleTextView.h"
#include "platform/os/File.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/MessageMap.h"
#include "tests/app/documents/DocumentFixture.h"
#include "tests/support/Files.h"
#include "tests/window/Screenshot.h"

namespace
{

// A text document whose save prompt answers by itself.
class CPromptedEditDocument : public CEditDocument
{
public:
    // An empty answer stands for a user who cancels the prompt.
    CString answer;
    int prompts = 0;

protected:
    bool DoPromptFileName(CString& name) override
    {
        ++prompts;
        name = answer;
        return !answer.IsEmpty();
    }
};

class EditDocument : public testing::Test
{
protected:
    EditDocument()
    {
        m_frame.CreateEx(0, nullptr, "Text", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{80, 80, 400, 280}, nullptr, 0);
        m_view = new CEditView;
        m_view->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 300, 150}, &m_frame, AFX_IDW_PANE_FIRST);
        // The document is a member of the fixture, so it must not delete itself when its last view
        // is removed.
        m_document.m_bAutoDelete = false;
        m_document.AddView(m_view);
    }

    ~EditDocument() override
    {
        // The view leaves the document before its window is destroyed with the frame, so the
        // document keeps no pointer to a dead view.
        m_document.RemoveView(m_view);
        m_frame.DestroyWindow();
    }

    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CMessageBoxRecorder m_boxes;
    CWnd m_frame;
    CEditView* m_view;
    CPromptedEditDocument m_document;
};

TEST_F(EditDocument, SavesTheTextItOpenedUnchanged)
{
    // A blank line, a missing final line end and a byte beyond ASCII would each show up if loading
    // or saving normalised the text.
    const std::string text = "first line\r\nsecond\r\n\r\nno final line end \xe9";
    m_directory.Write("notes.txt", text);
    ASSERT_TRUE(m_document.OnOpenDocument(m_directory.Path("notes.txt")));
    EXPECT_EQ(m_view->GetText(), text.c_str());
    SaveScreenshot(m_frame, "TextDocument");

    m_document.SetPathName(m_directory.Path("notes.txt"));
    m_document.OnCmdMsg(kIdFileSave, CN_COMMAND, nullptr);
    EXPECT_EQ(m_directory.Read("notes.txt"), text);
    EXPECT_EQ(m_document.prompts, 0);

    m_view->SetText("changed");
    m_document.OnCmdMsg(kIdFileSave, CN_COMMAND, nullptr);
    EXPECT_EQ(m_directory.Read("notes.txt"), "changed");
}

TEST_F(EditDocument, SavingANewTextAsksWhere)
{
    ASSERT_TRUE(m_document.OnNewDocument());
    m_document.SetTitle("Untitled.txt");
    m_view->SetText("new text");
    const CString workingDirectory = os::GetWorkingDirectory();
    ASSERT_EQ(os::SetWorkingDirectory(m_directory.Path()), os::kSuccess);

    // Cancelled: nothing is written anywhere, least of all beside the program.
    m_document.OnCmdMsg(kIdFileSave, CN_COMMAND, nullptr);
    EXPECT_EQ(m_document.prompts, 1);
    EXPECT_TRUE(m_directory.List().empty());

    m_document.answer = m_directory.Path("chosen.txt");
    m_document.OnCmdMsg(kIdFileSave, CN_COMMAND, nullptr);
    // The working directory belongs to the whole process, so it is put back before the checks and
    // for the tests that follow.
    os::SetWorkingDirectory(workingDirectory);
    EXPECT_EQ(m_document.prompts, 2);
    EXPECT_EQ(m_directory.List(), Names{"chosen.txt"});
    EXPECT_EQ(m_directory.Read("chosen.txt"), "new text");
    EXPECT_EQ(m_document.GetPathName(), m_directory.Path("chosen.txt"));
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(EditDocument, AFileThatCannotBeReadIsNotOpened)
{
    EXPECT_FALSE(m_document.OnOpenDocument(m_directory.Path("missing.txt")));
    EXPECT_EQ(m_boxes.texts.size(), 1u);
}

TEST(StyleTextView, HasItsScrollSizes)
{
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, "Style", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{80, 80, 300, 250},
                               nullptr, 0));
    auto* view = static_cast<CStyleTextView*>(RUNTIME_CLASS(CStyleTextView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, RECT{0, 0, 200, 150}, &frame, AFX_IDW_PANE_FIRST));
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetTotalSize().cx, 100);
    EXPECT_EQ(view->GetTotalSize().cy, 100);
    SaveScreenshot(frame, "StyleTextView");
    frame.DestroyWindow();
}

} // namespace
