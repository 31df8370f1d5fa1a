/*
 * Runs the delete, replace, password and wildcard dialogs as real modal windows and checks their
 * texts, buttons and return codes. A test wraps a dialog in CDriven and hands it a script, which
 * reads the controls while the window is up and ends by posting a button so that DoModal returns.
 * Checks inside the script cover what the user sees, and checks after DoModal cover what the
 * caller gets back. The files come from the fixture's temporary directory, or from CNamedFile
 * where the disk cannot supply the state a case needs.
 */
#include "dialogs/confirm/DeleteDialogs.h"
#include "dialogs/confirm/PasswordDialog.h"
#include "dialogs/confirm/ReplaceDialogs.h"
#include "framework/files/Attributes.h"
#include "framework/icons/IconCache.h"
#include "framework/utilities/SizeText.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

namespace
{

// The alternative texts of the delete-file dialog, of which one is to be visible at a time. The
// folder and replace tests pass lists of their own, because their dialogs offer other sets.
const std::initializer_list<int> kFileWordings = {IDC_CONFIRM_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM,
                                                  IDC_CONFIRM_PROGRAM};

// A file of no file system, with what the dialogs ask of it and no icon.
class CNamedFile : public CTessaryFile
{
public:
    CNamedFile(const char* name, UINT attributes) : m_name(name), m_attributes(attributes) {}
    CString GetName() const override { return m_name; }
    UINT GetAttributes() const override { return m_attributes; }
    // An arbitrary size: no test here compares it.
    FileSize GetSize() const override { return 10; }
    // The null is the icon, which the replace dialog shows as an empty place. The delete-folder
    // dialog has an icon even for such a file, so it does not take it from here.
    FileTypeInfo GetTypeInfo(int) const override { return {m_name, "File", nullptr}; }

private:
    CString m_name;
    UINT m_attributes;
};

// Returns the id of the wording that is visible and enabled, or 0 when there is none, so a dialog
// that shows no text fails the caller's comparison. A second visible wording is recorded as a
// failure, and the later one in the list is returned.
int ShownWording(HWND dialog, std::initializer_list<int> wordings)
{
    int shown = 0;
    for (const int id : wordings)
        if (ItemShown(dialog, id))
        {
            // The first hit finds shown still 0 and passes; a second finds the earlier id. An
            // ASSERT could not stand here, because it returns without a value.
            EXPECT_EQ(shown, 0) << "two wordings at once";
            shown = id;
        }
    return shown;
}

class Confirmations : public testing::Test
{
protected:
    // Writes the file first and sets its attributes afterwards, because a read-only file cannot be
    // opened for writing. With attributes of 0 the file stays as it was created.
    CRefPtr<CTessaryFile> MakeFile(const std::string& name, UINT attributes, std::string_view bytes = "data")
    {
        dir.Write(name, bytes);
        CRefPtr<CTessaryFile> file = DiskFile(dir, name);
        if (attributes)
            file->SetAttributes(attributes, attributes);
        return file;
    }

    // Runs before the fixture's members are destroyed, so the directory still exists here and can
    // be emptied once the files are writable again. Names ending in a slash are folders and are
    // passed over.
    void TearDown() override
    {
        // Read-only files would stay behind.
        for (const std::string& name : dir.List())
            if (name.back() != '/')
                SetFileAttributesA(dir.Path(name), FILE_ATTRIBUTE_NORMAL);
    }

    CTestDirectory dir;
};

TEST_F(Confirmations, DeletingAFileNamesItWithTheWordingThatFitsIt)
{
    // The cases fix which wording wins when several fit: system beats read-only for boot.ini, and
    // program beats read-only for tool.exe. A batch file counts as a program with no attribute set
    // at all.
    const struct
    {
        const char* name;
        UINT attributes;
        int wording;
    } cases[] = {
        {"plain.txt", 0, IDC_CONFIRM_PLAIN},
        {"locked.txt", kAttrReadOnly, IDC_CONFIRM_READ_ONLY},
        {"boot.ini", kAttrReadOnly | kAttrSystem, IDC_CONFIRM_SYSTEM},
        {"tool.exe", kAttrReadOnly, IDC_CONFIRM_PROGRAM},
        {"start.bat", 0, IDC_CONFIRM_PROGRAM},
    };
    for (const auto& testCase : cases)
    {
        // The script runs inside DoModal on this same thread, so its failures carry the case's
        // name too.
        SCOPED_TRACE(testCase.name);
        const CRefPtr<CTessaryFile> file = MakeFile(testCase.name, testCase.attributes);
        // What follows the script goes to the dialog's constructor. The false keeps all four
        // buttons; OneItemLeavesYesAndNoAtTheRight passes true and gets two.
        CDriven<CDeleteFileDialog> dialog(
            [&](HWND window) {
                EXPECT_EQ(ShownWording(window, kFileWordings), testCase.wording);
                // The shell's display name, which may hide the extension.
                const CString shown = CString("'") + file->GetTypeInfo(32).displayName + "'";
                // The quotes are part of the text searched for, so the name must appear whole.
                // Find gives -1 when it is missing.
                EXPECT_NE(ItemText(window, testCase.wording).Find(shown), -1) << ItemText(window, testCase.wording).GetString();
                // STM_GETICON answers with the icon's handle, or zero when the control holds none.
                EXPECT_TRUE(SendDlgItemMessageA(window, IDC_CONFIRM_ICON, STM_GETICON, 0, 0));
                SaveScreenshot(window, std::string("DeleteFile_") + testCase.name);
                Press(window, IDNO);
            },
            file, false);
        EXPECT_EQ(dialog.DoModal(), IDNO);
    }
}

TEST_F(Confirmations, EachButtonAnswersWithItsOwnCode)
{
    const CRefPtr<CTessaryFile> file = MakeFile("a.txt", 0);
    // Each button gets a dialog of its own, since a press ends it. The code that DoModal returns
    // is the button's own id.
    for (const int button : {IDYES, IDC_YES_TO_ALL, IDNO, IDCANCEL})
    {
        CDriven<CDeleteFileDialog> dialog([&](HWND window) { Press(window, button); }, file, false);
        EXPECT_EQ(dialog.DoModal(), button);
    }
    // Pins the numbers themselves: the wizard's progress tests pass 6, 3 and 7 as plain answers to
    // TakeReplaceAnswer.
    EXPECT_EQ(IDYES, 6);
    EXPECT_EQ(IDC_YES_TO_ALL, 3);
    EXPECT_EQ(IDNO, 7);
}

// Measures the four-button form first, then checks that the two-button form moves Yes to where No
// was and No to where Cancel was. The same checks run on the file and the folder dialog.
TEST_F(Confirmations, OneItemLeavesYesAndNoAtTheRight)
{
    const CRefPtr<CTessaryFile> file = MakeFile("a.txt", 0);
    // The file is there only to bring its folder into being.
    dir.Write("folder/b", "");
    const CRefPtr<CTessaryFile> folder = DiskFile(dir, "folder");
    // The two dialogs are different types, so each is wrapped in a function that takes a script
    // and returns the result of DoModal.
    const std::function<INT_PTR(DialogScript)> runs[] = {
        [&](DialogScript script) { return CDriven<CDeleteFileDialog>(script, file, true).DoModal(); },
        [&](DialogScript script) { return CDriven<CDeleteFolderDialog>(script, folder, true).DoModal(); },
    };
    for (const auto& run : runs)
    {
        RECT noBefore{}, cancelBefore{};
        // The reference comes from the file dialog even when the folder dialog is tested, so both
        // are held to the same button places. ItemRect gives coordinates within the dialog, which
        // makes two runs comparable wherever their windows stood on the screen.
        CDriven<CDeleteFileDialog>(
            [&](HWND window) {
                noBefore = ItemRect(window, IDNO);
                cancelBefore = ItemRect(window, IDCANCEL);
                Press(window, IDCANCEL);
            },
            file, false)
            .DoModal();
        EXPECT_EQ(run([&](HWND window) {
                      EXPECT_TRUE(ItemShown(window, IDYES));
                      EXPECT_TRUE(ItemShown(window, IDNO));
                      EXPECT_FALSE(ItemShown(window, IDC_YES_TO_ALL));
                      EXPECT_FALSE(ItemShown(window, IDCANCEL));
                      EXPECT_EQ(ItemRect(window, IDYES).left, noBefore.left);
                      EXPECT_EQ(ItemRect(window, IDNO).left, cancelBefore.left);
                      // The hidden button's mnemonic answers nothing.
                      Click(window, IDC_YES_TO_ALL);
                      EXPECT_TRUE(IsWindow(window));
                      SaveScreenshot(window, "DeleteOneItem");
                      Press(window, IDYES);
                  }),
                  IDYES);
    }
}

TEST_F(Confirmations, DeletingAFolderNamesTheFolder)
{
    // The last case has both marks and expects the system wording, the same precedence as for
    // files.
    const struct
    {
        UINT attributes;
        int wording;
    } cases[] = {
        {kAttrDirectory, IDC_CONFIRM_FOLDER_PLAIN},
        {kAttrDirectory | kAttrReadOnly, IDC_CONFIRM_READ_ONLY},
        {kAttrDirectory | kAttrSystem | kAttrReadOnly, IDC_CONFIRM_SYSTEM},
    };
    for (const auto& testCase : cases)
    {
        // Wine keeps no read-only mark on folders, so the folder is one of no file system.
        const auto folder = MakeRef<CNamedFile>("Old Stuff", testCase.attributes);
        CDriven<CDeleteFolderDialog> dialog(
            [&](HWND window) {
                // Folders have a plain wording of their own, and no program wording is looked for.
                EXPECT_EQ(ShownWording(window, {IDC_CONFIRM_FOLDER_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM}),
                          testCase.wording);
                EXPECT_NE(ItemText(window, testCase.wording).Find("'Old Stuff'"), -1);
                EXPECT_TRUE(SendDlgItemMessageA(window, IDC_CONFIRM_ICON, STM_GETICON, 0, 0));
                // All cases share one folder name, so the wording's id keeps their screenshots
                // apart.
                SaveScreenshot(window, FormatText("DeleteFolder_%d", testCase.wording).GetString());
                Press(window, IDCANCEL);
            },
            folder, false);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(Confirmations, SeveralItemsAreCountedWithoutASingularForm)
{
    // With 1 the expected text is "these 1 items": the number is put into one fixed sentence
    // whatever it is.
    for (const int count : {1, 12})
    {
        CDriven<CDeleteMultipleDialog> dialog(
            [&](HWND window) {
                EXPECT_EQ(ItemText(window, IDC_CONFIRM_COUNT),
                          FormatText("Are you sure you want to delete these %d items?", count));
                // These buttons do not exist in this dialog at all, whereas the dialogs for one
                // item have them and hide them.
                EXPECT_FALSE(GetDlgItem(window, IDCANCEL));
                EXPECT_FALSE(GetDlgItem(window, IDC_YES_TO_ALL));
                SaveScreenshot(window, FormatText("DeleteMultiple_%d", count).GetString());
                Press(window, IDYES);
            },
            count);
        EXPECT_EQ(dialog.DoModal(), IDYES);
    }
}

// Shows the dialog with four buttons and with two, checks the text for both files, and then
// compares the place of Yes between the two forms.
TEST_F(Confirmations, ReplacingAFileDescribesBothAndKeepsTheButtonsInPlace)
{
    // The size of 2048 bytes is known, so the start of the description can be compared with
    // FormatSizeText below.
    const CRefPtr<CTessaryFile> existing = MakeFile("report.txt", kAttrReadOnly, std::string(2048, 'x'));
    // The incoming file has the same name in another folder, so both can exist at once.
    dir.Write("incoming/report.txt", "new");
    const CRefPtr<CTessaryFile> incoming = DiskFile(dir, "incoming/report.txt");
    for (const bool single : {false, true})
    {
        // Stays zero unless the script fills it, so the check after DoModal also shows that the
        // script got that far.
        RECT yesBefore{};
        CDriven<CReplaceFileDialog> dialog(
            [&](HWND window) {
                // Only the existing file is read-only, so this wording shows that the question
                // follows the file to be replaced and not the incoming one.
                EXPECT_EQ(ShownWording(window, {IDC_CONFIRM_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM}),
                          IDC_CONFIRM_READ_ONLY);
                EXPECT_NE(ItemText(window, IDC_CONFIRM_READ_ONLY).Find("'report.txt'"), -1);
                // The expected text comes from the dialog's own Describe, so these two lines check
                // that each file's text is in its own place. The lines after them check the form
                // of the text.
                EXPECT_EQ(ItemText(window, IDC_CONFIRM_EXISTING_TEXT), CReplaceFileDialog::Describe(existing));
                EXPECT_EQ(ItemText(window, IDC_CONFIRM_INCOMING_TEXT), CReplaceFileDialog::Describe(incoming));
                // A position of 0 means that the description begins with the size.
                EXPECT_EQ(ItemText(window, IDC_CONFIRM_EXISTING_TEXT).Find(FormatSizeText(2048, true)), 0);
                EXPECT_NE(ItemText(window, IDC_CONFIRM_EXISTING_TEXT).Find("\nmodified on "), -1);
                EXPECT_EQ(ItemShown(window, IDC_YES_TO_ALL), !single);
                EXPECT_EQ(ItemShown(window, IDCANCEL), !single);
                EXPECT_TRUE(ItemShown(window, IDYES));
                yesBefore = ItemRect(window, IDYES);
                SaveScreenshot(window, single ? "ReplaceOneFile" : "ReplaceFile");
                // Yes to All is hidden in the single form, so that run answers No instead.
                Press(window, single ? IDNO : IDC_YES_TO_ALL);
            },
            single, incoming, existing);
        EXPECT_EQ(dialog.DoModal(), single ? IDNO : IDC_YES_TO_ALL);
        EXPECT_GT(yesBefore.left, 0);
    }
    // A lambda called on the spot, so that the rectangle can be const after a whole dialog has run
    // to fill it. It holds the place of Yes in the form with four buttons.
    const RECT reference = [&] {
        RECT rect{};
        CDriven<CReplaceFileDialog>(
            [&](HWND window) {
                rect = ItemRect(window, IDYES);
                Press(window, IDNO);
            },
            false, incoming, existing)
            .DoModal();
        return rect;
    }();
    CDriven<CReplaceFileDialog>(
        [&](HWND window) {
            // Yes keeps its place here when the other buttons are hidden, unlike in the delete
            // dialogs, where it moves to the right.
            EXPECT_EQ(ItemRect(window, IDYES).left, reference.left);
            Press(window, IDNO);
        },
        true, incoming, existing)
        .DoModal();
}

TEST_F(Confirmations, AFileWithoutAnIconLeavesItsPlaceEmpty)
{
    // Only the existing file lacks an icon. The incoming one is a real file and has one, which
    // shows that the two places are filled independently.
    const auto existing = MakeRef<CNamedFile>("notes", kAttrSystem);
    const CRefPtr<CTessaryFile> incoming = MakeFile("notes.txt", 0);
    CDriven<CReplaceFileDialog> dialog(
        [&](HWND window) {
            EXPECT_FALSE(SendDlgItemMessageA(window, IDC_CONFIRM_ICON, STM_GETICON, 0, 0));
            EXPECT_TRUE(SendDlgItemMessageA(window, IDC_CONFIRM_INCOMING_ICON, STM_GETICON, 0, 0));
            // The system mark alone is enough for this wording, without read-only beside it.
            EXPECT_EQ(ShownWording(window, {IDC_CONFIRM_PLAIN, IDC_CONFIRM_READ_ONLY, IDC_CONFIRM_SYSTEM}),
                      IDC_CONFIRM_SYSTEM);
            SaveScreenshot(window, "ReplaceSystemFile");
            Press(window, IDCANCEL);
        },
        false, incoming, existing);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(Confirmations, ReplacingAFolderNamesIt)
{
    dir.Write("Pictures/a", "");
    const CRefPtr<CTessaryFile> folder = DiskFile(dir, "Pictures");
    CDriven<CReplaceFolderDialog> dialog(
        [&](HWND window) {
            // Only the position is compared: the English opening is 29 characters long, so the
            // phrase about the folder has to start at 29.
            EXPECT_EQ(ItemText(window, IDC_CONFIRM_FOLDER_REPLACE).Find("a folder called 'Pictures'."),
                      CString("This folder already contains ").GetLength())
                << ItemText(window, IDC_CONFIRM_FOLDER_REPLACE).GetString();
            SaveScreenshot(window, "ReplaceFolder");
            Press(window, IDYES);
        },
        folder);
    EXPECT_EQ(dialog.DoModal(), IDYES);
}

TEST(Prompts, ThePasswordComesBackExactlyAsTyped)
{
    CDriven<CPasswordDialog> dialog([](HWND window) {
        EXPECT_EQ(ItemText(window, IDC_PASSWORD_PROMPT), "Password for secret.doc:");
        EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_PASSWORD_EDIT));
        // This style makes the edit control show a mask in place of the characters.
        EXPECT_TRUE(GetWindowLongA(GetDlgItem(window, IDC_PASSWORD_EDIT), GWL_STYLE) & ES_PASSWORD);
        // Two spaces in front and one behind must come back as well, so the text may not be
        // trimmed on its way.
        Type(window, IDC_PASSWORD_EDIT, "  Open Sesame ");
        SaveScreenshot(window, "Password");
        Press(window, IDOK);
    });
    // The prompt has to be set before DoModal, because the script reads it from the window.
    dialog.SetPrompt("Password for secret.doc:");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPassword(), "  Open Sesame ");

    CDriven<CPasswordDialog> cancelled([](HWND window) { Press(window, IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST(Prompts, TheWildcardStartsSelectedAndIsReturned)
{
    CDriven<CGetWildcardText> dialog([](HWND window) {
        const HWND edit = GetDlgItem(window, IDC_WILDCARD_EDIT);
        EXPECT_EQ(GetFocus(), edit);
        DWORD first = 0, last = 0;
        // The edit control writes the start and end of the selection through the two pointers. For
        // "*.doc", five characters long, 0 and 5 mean that the whole text is selected.
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&first), reinterpret_cast<LPARAM>(&last));
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(last, 5u);
        SaveScreenshot(window, "EnterWildcard");
        // Replaces the whole text whatever is selected, so this step does not depend on the
        // selection checked above.
        Type(window, IDC_WILDCARD_EDIT, "*.txt");
        Press(window, IDOK);
    });
    // The member works both ways: it fills the edit control at the start and holds the typed text
    // after OK.
    dialog.m_wildcard = "*.doc";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_wildcard, "*.txt");
}

// Nothing here chooses the language, so Japanese resources must be in force before the test
// starts. With English ones the inequality below fails.
TEST(JapaneseConfirmations, TheQuestionsSpeakJapanese)
{
    CDriven<CDeleteMultipleDialog> dialog(
        [](HWND window) {
            // The digit shows that the count was put into the translated sentence.
            EXPECT_NE(ItemText(window, IDC_CONFIRM_COUNT).Find("3"), -1);
            EXPECT_NE(ItemText(window, IDC_CONFIRM_COUNT), "Are you sure you want to delete these 3 items?");
            SaveScreenshot(window, "JapaneseDeleteMultiple");
            Press(window, IDNO);
        },
        3);
    EXPECT_EQ(dialog.DoModal(), IDNO);
    CDriven<CPasswordDialog> password([](HWND window) {
        SaveScreenshot(window, "JapanesePassword");
        Press(window, IDCANCEL);
    });
    EXPECT_EQ(password.DoModal(), IDCANCEL);
}

} // namespace
