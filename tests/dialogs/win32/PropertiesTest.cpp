/*
 * Shows the archive property sheet in a modal loop over a small zip, and checks what the pages
 * display and what OK writes back. The fixture saves an archive into a test directory and opens it
 * again, so the tests work on entries read from disk. Run turns a selection into pages and shows
 * the sheet, and a script then plays the user. Each script ends by pressing OK, since otherwise
 * the modal call would not return. Checks within a script read controls, while those after Run
 * read the entries or a newly saved zip.
 */
#include "archive/ArchiveAccumulator.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/properties/ArchiveFilePropertySheet.h"
#include "framework/files/Attributes.h"
#include "framework/utilities/SizeText.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Archives.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

using CDrivenSheet = CDriven<CArchiveFilePropertySheet>;
constexpr int kOK = 3;

// As typed: a multi-line edit tells of a change by the keyboard, not of a text set from outside.
void TypeComment(CArchiveFilePropertySheet& sheet, const char* text)
{
    const HWND edit = GetDlgItem(sheet.GetCommentPage()->GetSafeHwnd(), IDC_PROP_COMMENT);
    // Selecting from 0 to -1 covers the whole text, so the next message replaces an existing
    // comment and does not insert into it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

// The tests count on this tree: five files, and three folders (docs, docs/sub, docs/sub2) that are
// added only through the paths of their files.
class Properties : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto archive = MakeRef<CZipArchiver>();
        AddEntry(archive, "docs/readme.txt", std::string(3000, 'r'));
        AddEntry(archive, "docs/notes.txt", "notes");
        AddEntry(archive, "docs/sub/deep.txt", "deep");
        AddEntry(archive, "docs/sub2/deeper.txt", "deeper");
        AddEntry(archive, "top.txt", "top");
        SaveTestArchive(archive, dir, "a.zip");
        zip = OpenTestArchive(dir, "a.zip");
    }

    // Runs the sheet over the items with a script for its main page.
    void Run(std::vector<CTessaryFile*> items, const std::function<void(CArchiveFilePropertySheet&, HWND)>& script)
    {
        CArchiveAccumulator accumulator(true);
        for (CTessaryFile* item : items)
            accumulator.Add(item);
        // The sheet wants its callback when it is built, before there is a sheet to point to. The
        // lambda therefore holds the pointer by reference, and it is filled in before DoModal
        // starts.
        CDrivenSheet* driven = nullptr;
        CDrivenSheet sheet([&](HWND) { script(*driven, driven->GetMainPage()->GetSafeHwnd()); });
        driven = &sheet;
        sheet.AddSelectionPages(&accumulator);
        sheet.DoModal();
    }

    // Members go in reverse order, so the archive is released before the directory that holds
    // a.zip.
    CTestRegistry registry;
    CTestDirectory dir;
    CRefPtr<CArchiver> zip;
};

TEST_F(Properties, OneEntryGetsItsAttributesAndCommentWrittenBack)
{
    const CRefPtr<CArchiverFile> readme = GetEntry(zip, "docs/readme.txt");
    Run({readme}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(ItemText(page, IDC_PROP_LOCATION), "docs");
        EXPECT_EQ(ItemText(page, IDC_PROP_METHOD), "Store");
        EXPECT_EQ(ItemText(page, IDC_PROP_SIZE), FormatSizeText(3000, true));
        EXPECT_EQ(ItemText(page, IDC_PROP_MODIFIED), ItemText(page, IDC_PROP_CREATED));
        SaveScreenshot(GetParent(page), "PropertiesFile");
        // CheckDlgButton sets the mark without a BN_CLICKED for the page, so the click is played
        // separately.
        CheckDlgButton(page, IDC_PROP_HIDDEN, BST_CHECKED);
        Click(page, IDC_PROP_HIDDEN);
        CheckDlgButton(page, IDC_PROP_READ_ONLY, BST_CHECKED);
        Click(page, IDC_PROP_READ_ONLY);
        sheet.SetActivePage(1);
        TypeComment(sheet, "Read me first");
        EXPECT_TRUE(sheet.GetCommentPage()->IsModified());
        EXPECT_TRUE(sheet.GetMainPage()->IsModified());
        sheet.PressButton(kOK);
    });
    EXPECT_EQ(readme->GetComment(), "Read me first");
    // The mask leaves out other attribute bits, which may be set without failing the test.
    EXPECT_EQ(readme->GetAttributes() & (kAttrHidden | kAttrReadOnly), kAttrHidden | kAttrReadOnly);
    SaveTestArchive(zip, dir, "b.zip");
    EXPECT_NE(dir.MustRun("zipinfo -v b.zip docs/readme.txt").find("Read me first"), std::string::npos);
    // Reading the saved file again shows that the attributes are in the zip and not just in
    // memory.
    const CRefPtr<CArchiver> reread = OpenTestArchive(dir, "b.zip");
    EXPECT_EQ(GetEntry(reread, "docs/readme.txt")->GetAttributes() & (kAttrHidden | kAttrReadOnly),
              kAttrHidden | kAttrReadOnly);
}

TEST_F(Properties, AFolderCountsWhatItHoldsButNotItself)
{
    const CRefPtr<CArchiverFile> docs = GetEntry(zip, "docs");
    Run({docs}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        // Files are readme, notes, deep and deeper; folders are sub and sub2. Counting docs itself
        // would give 3 folders.
        EXPECT_EQ(ItemText(page, IDC_PROP_CONTENTS), "4 Files, 2 Folders");
        EXPECT_EQ(ItemText(page, IDC_PROP_TYPE), "File Folder");
        SaveScreenshot(GetParent(page), "PropertiesFolder");
        sheet.PressButton(kOK);
    });
}

TEST_F(Properties, SeveralEntriesShowWhatTheyShareAndKeepWhatIsMixed)
{
    const CRefPtr<CArchiverFile> readme = GetEntry(zip, "docs/readme.txt");
    const CRefPtr<CArchiverFile> notes = GetEntry(zip, "docs/notes.txt");
    readme->SetAttributes(kAttrHidden, kAttrHidden);
    notes->SetAttributes(0, kAttrHidden | kAttrReadOnly);
    Run({readme, notes}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        EXPECT_EQ(ItemText(page, IDC_PROP_METHOD), "All Store");
        // readme is hidden and notes is not, so the box can show neither state.
        EXPECT_EQ(IsDlgButtonChecked(page, IDC_PROP_HIDDEN), BST_INDETERMINATE);
        // Zip's comments are kept for one entry at a time.
        EXPECT_EQ(sheet.GetPageCount(), 2);
        SaveScreenshot(GetParent(page), "PropertiesMultiple");
        CheckDlgButton(page, IDC_PROP_READ_ONLY, BST_CHECKED);
        Click(page, IDC_PROP_READ_ONLY);
        sheet.PressButton(kOK);
    });
    // Read-only was ticked and reaches both entries. Hidden was left mixed, so readme keeps it and
    // notes stays without it.
    EXPECT_EQ(readme->GetAttributes() & (kAttrHidden | kAttrReadOnly), kAttrHidden | kAttrReadOnly);
    EXPECT_EQ(notes->GetAttributes() & (kAttrHidden | kAttrReadOnly), kAttrReadOnly);

    const CRefPtr<CArchiverFile> top = GetEntry(zip, "top.txt");
    Run({readme, top}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        // Find gives 0 only when the text starts with this prefix. The type name after it is left
        // unchecked.
        EXPECT_EQ(ItemText(page, IDC_PROP_TYPE).Find("All of type "), 0);
        sheet.PressButton(kOK);
    });
}

TEST_F(Properties, TheArchiveItselfTakesTheArchiveComment)
{
    Run({zip}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        EXPECT_EQ(ItemText(page, IDC_PROP_SAVED_SIZE), FormatSizeText(zip->GetArchiveFile()->GetSize(), true));
        // Here docs counts too, next to sub and sub2, and top.txt is the fifth file.
        EXPECT_EQ(ItemText(page, IDC_PROP_CONTENTS), "5 Files, 3 Folders");
        SaveScreenshot(GetParent(page), "PropertiesArchive");
        sheet.SetActivePage(1);
        TypeComment(sheet, "Backup of the docs");
        sheet.PressButton(kOK);
    });
    SaveTestArchive(zip, dir, "c.zip");
    EXPECT_NE(dir.MustRun("unzip -z c.zip").find("Backup of the docs"), std::string::npos);

    // An archive that was never saved has no file to give a location or a size, so both fields
    // show a word instead.
    const auto unsaved = MakeRef<CZipArchiver>();
    Run({unsaved}, [&](CArchiveFilePropertySheet& sheet, HWND page) {
        EXPECT_EQ(ItemText(page, IDC_PROP_LOCATION), "Unsaved");
        EXPECT_EQ(ItemText(page, IDC_PROP_SAVED_SIZE), "Unsaved");
        sheet.PressButton(kOK);
    });
}

} // namespace
