/*
 * Runs the save, extract and open-part file dialogs modally and checks what they hand back. Each
 * test gives its dialog a callback that receives the window holding the program's own controls,
 * whose parent is the system's file dialog; the callback works the controls and brings the dialog
 * to an end. Run sets the start folder and blocks until then, and the test reads the results from
 * the dialog object afterwards. During a test, message boxes that go through the program's handler
 * are recorded and answered instead of shown.
 */
#include "dialogs/files/ExtractFile32Dlg.h"
#include "dialogs/files/FindChunk.h"
#include "dialogs/files/SaveDialog.h"
#include "platform/Messages.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

// Nothing in the fixture empties this between tests, so a test that counts messages has to clear
// it first.
std::vector<std::string> g_messages;

// Answers with OK at once, so that no second modal loop holds up the dialog being driven.
int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

class FileDialogs : public testing::Test
{
protected:
    void SetUp() override { m_previous = SetMessageBoxHandler(&RecordMessage); }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // The lpstrInitialDir field is a bare pointer, so the folder's text is kept in a member that
    // outlives DoModal; a temporary string would be gone before the dialog read it.
    template <class Dialog>
    INT_PTR Run(CDrivenFile<Dialog>& dialog)
    {
        m_folder = dir.Path();
        dialog.m_ofn.lpstrInitialDir = m_folder.GetString();
        return dialog.DoModal();
    }

    CTestRegistry registry;
    CTestDirectory dir;

private:
    MessageBoxHandler m_previous = nullptr;
    CString m_folder;
};

TEST_F(FileDialogs, TheMaximumSizeIsANumberOrNoLimit)
{
    EXPECT_EQ(CSaveDialog("a.zip", nullptr).GetMaximumSize(), CSaveDialog::kNoLimit);
    const struct
    {
        const char* typed;
        int size;
    } cases[] = {{"abc", CSaveDialog::kNoLimit}, {"", CSaveDialog::kNoLimit}, {"1457664", 1457664}};
    // Text that is no number and an empty field both mean no limit, while "1457664" comes back as
    // that number of bytes or units unchanged.
    for (const auto& testCase : cases)
    {
        CDrivenFile<CSaveDialog> dialog(
            [&](HWND window) {
                SelectComboItem(window, IDC_SAVE_SPANNING, CSaveDialog::kMaximumSize);
                Type(window, IDC_SAVE_MAXIMUM_SIZE, testCase.typed);
                ChooseFile(window, "part.zip");
            },
            "a.zip", nullptr);
        dialog.EnableSpanning(TRUE);
        EXPECT_EQ(Run(dialog), IDOK);
        EXPECT_EQ(dialog.GetMaximumSize(), testCase.size) << testCase.typed;
        EXPECT_TRUE(dialog.IsMaximumSizeSpanning());
    }
}

TEST_F(FileDialogs, ANegativeSizeIsRefused)
{
    CDrivenFile<CSaveDialog> dialog(
        [&](HWND window) {
            SelectComboItem(window, IDC_SAVE_SPANNING, CSaveDialog::kMaximumSize);
            Type(window, IDC_SAVE_MAXIMUM_SIZE, "-1440");
            // Cleared right before the attempt, so that the count of one below belongs to this
            // refusal alone.
            g_messages.clear();
            ChooseFile(window, "part.zip");
            PumpMessages(300);
            EXPECT_EQ(g_messages.size(), 1u);
            EXPECT_TRUE(IsWindow(window));
            EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_SAVE_MAXIMUM_SIZE));
            SaveScreenshot(GetParent(window), "SaveAs");
            // The refused dialog is still open; a valid size must now get through, and without
            // this second attempt Run would never return.
            Type(window, IDC_SAVE_MAXIMUM_SIZE, "1440");
            ChooseFile(window, "part.zip");
        },
        "a.zip", nullptr);
    dialog.EnableSpanning(TRUE);
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(dialog.GetMaximumSize(), 1440);
}

TEST_F(FileDialogs, SpanningIsOfferedForAnyTrueValueAndOnlyThen)
{
    // The switch is an int, so 2 is tried as well: a comparison with TRUE, which is 1, would take
    // it for off.
    for (const int enable : {0, 1, 2})
    {
        CDrivenFile<CSaveDialog> dialog(
            [&](HWND window) {
                // Both sides are reduced to bool, since IsWindowEnabled promises only a nonzero
                // value and the switch may be 2.
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_SPANNING)) != 0, enable != 0) << enable;
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_MAXIMUM_SIZE)));
                // The choice is made even when the list is disabled, to show that with 0 the size
                // field still stays disabled.
                SelectComboItem(window, IDC_SAVE_SPANNING, CSaveDialog::kMaximumSize);
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_MAXIMUM_SIZE)) != 0, enable != 0) << enable;
                SelectComboItem(window, IDC_SAVE_SPANNING, CSaveDialog::kWipeDisk);
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_MAXIMUM_SIZE)));
                EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_SELF_EXTRACTING)));
                // Posted rather than sent, so that this callback has returned before the dialog
                // starts to close.
                PostMessageA(GetParent(window), WM_COMMAND, IDCANCEL, 0);
            },
            "a.zip", nullptr);
        dialog.EnableSpanning(enable);
        EXPECT_EQ(Run(dialog), IDCANCEL);
    }
}

TEST_F(FileDialogs, TheExtractorSetupChecksSelfExtractingWhenItEndsWithOk)
{
    for (const bool accepted : {false, true})
    {
        std::vector<bool> spanned;
        CDrivenFile<CSaveDialog> dialog(
            [&](HWND window) {
                EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_SAVE_SETUP_EXTRACTOR)));
                // The setup is opened twice, before and after a spanning mode is chosen, so the
                // callback should be told false and then true.
                Click(window, IDC_SAVE_SETUP_EXTRACTOR);
                SelectComboItem(window, IDC_SAVE_SPANNING, CSaveDialog::kNoFormat);
                Click(window, IDC_SAVE_SETUP_EXTRACTOR);
                ChooseFile(window, "self.exe");
            },
            "a.zip", nullptr);
        dialog.EnableSelfExtracting(true);
        dialog.EnableSpanning(TRUE);
        dialog.SetSetupExtractor([&](CWnd* parent, bool isSpanned) {
            EXPECT_TRUE(parent);
            spanned.push_back(isSpanned);
            return accepted;
        });
        EXPECT_EQ(Run(dialog), IDOK);
        EXPECT_EQ(spanned, (std::vector<bool>{false, true}));
        // The answer of the setup alone decides this: with false the option stays off although the
        // chosen name ends in .exe.
        EXPECT_EQ(dialog.GetSelfExtracting(), accepted);
        EXPECT_EQ(dialog.GetSpanningMode(), CSaveDialog::kNoFormat);
    }
}

// The common dialog's own question before an existing file is overwritten runs a loop of its own, in which a
// timer answers it with Yes.
HWND g_questionOwner = nullptr;
// Proves that the question did come up; a dialog that overwrote silently would also end with IDOK.
bool g_questionAnswered = false;

// The timer belongs to no window, so whichever message loop is running calls this, the question's
// own included. GetLastActivePopup returns the owner itself while no popup is open; the timer then
// simply ticks again.
void CALLBACK AnswerOverwriteQuestion(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND question = GetLastActivePopup(g_questionOwner);
    if (!question || question == g_questionOwner)
        return;
    // Stopped before the answer is posted, so that a later tick cannot answer a second time.
    KillTimer(nullptr, timer);
    g_questionAnswered = true;
    SaveScreenshot(question, "ExtractOverwriteQuestion");
    PostMessageA(question, WM_COMMAND, IDYES, 0);
}

TEST_F(FileDialogs, SaveAllStillAsksBeforeOverwriting)
{
    dir.Write("report.txt", "old");
    CDrivenFile<CExtractFile32Dlg> dialog(
        [&](HWND window) {
            const HWND system = GetParent(window);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(system, IDC_FILE_TYPE_COMBO)));
            EXPECT_EQ(ItemText(window, IDC_EXTRACT_ALL_FILES), "Save &All");
            SaveScreenshot(system, "ExtractFile");
            SendMessageA(system, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>("report.txt"));
            SendMessageA(system, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>("report.txt"));
            // Both globals must be set before the timer starts, because its callback reads one and
            // sets the other. With a null window the system picks the timer's id and passes it to
            // the callback, which needs it to stop the timer.
            g_questionOwner = system;
            g_questionAnswered = false;
            SetTimer(nullptr, 0, 100, &AnswerOverwriteQuestion);
            Press(window, IDC_EXTRACT_ALL_FILES);
        },
        "report.txt", "", false);
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_TRUE(g_questionAnswered);
    EXPECT_TRUE(dialog.GetAllFiles());
    EXPECT_EQ(dialog.GetPathName().CompareNoCase(dir.Path("report.txt")), 0) << dialog.GetPathName().GetString();
}

TEST_F(FileDialogs, CompareAllInTheOpenMode)
{
    dir.Write("other.txt", "");
    CDrivenFile<CExtractFile32Dlg> dialog(
        [&](HWND window) {
            EXPECT_EQ(ItemText(window, IDC_EXTRACT_ALL_FILES), "Compare &All");
            // The file is named only after the button is pressed, and the result must still say
            // that all files are meant.
            Press(window, IDC_EXTRACT_ALL_FILES);
            ChooseFile(window, "other.txt");
        },
        "", "", true);
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_TRUE(dialog.GetAllFiles());
    EXPECT_EQ(dialog.GetPathName().CompareNoCase(dir.Path("other.txt")), 0);
}

// The number given to the constructor, 3 here, has to appear in the message.
TEST_F(FileDialogs, TheOpenPartDialogNamesThePart)
{
    dir.Write("backup.z03", "");
    CDrivenFile<CFindChunk> dialog(
        [&](HWND window) {
            EXPECT_EQ(ItemText(window, IDC_FIND_PART_MESSAGE),
                      "Quorlen has detected a multi-part archive. Please open part 3 of the archive.");
            SaveScreenshot(GetParent(window), "OpenPart");
            ChooseFile(window, "backup.z03");
        },
        "backup.z03", 3);
    EXPECT_EQ(Run(dialog), IDOK);
    EXPECT_EQ(dialog.GetChosenPath().CompareNoCase(dir.Path("backup.z03")), 0);
}

} // namespace
