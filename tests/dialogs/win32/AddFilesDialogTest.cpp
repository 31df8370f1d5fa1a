#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/add/AddFilesExDlg.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/ScopeExit.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/Archives.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

std::vector<std::string> g_messages;

int RecordMessage(const char* text, UINT, UINT)
{
    g_messages.emplace_back(text);
    return IDOK;
}

// A format with a store method, a compressing one with two level names, one it can only read, and encryption.
void FillTestMethods(CCompressMethodArray& methods)
{
    methods.AddMethod("Store", 0, 0, MethodKind::Store)->SetCapabilities(kCanDecode | kCanEncode);
    const CRefPtr<CCompressMethod> shrink = methods.AddMethod("Shrink", 1, 1, MethodKind::Compression);
    shrink->SetCapabilities(kCanDecode | kCanEncode);
    shrink->AddLevelName("Normal");
    shrink->AddLevelName("Maximum");
    methods.AddMethod("Old", 2, 2, MethodKind::Compression);
    methods.AddMethod("Lock", 3, 0, MethodKind::Encryption)->SetCapabilities(kCanDecode | kCanEncode);
}

class AddFilesDialog : public testing::Test
{
protected:
    void SetUp() override { m_previous = SetMessageBoxHandler(&RecordMessage); }
    void TearDown() override { SetMessageBoxHandler(m_previous); }

    // Runs the dialog on the scratch folder with a script.
    INT_PTR Run(CDrivenFile<CAddFilesExDlg>& dialog, CCompressMethodArray* table)
    {
        dialog.SetMethodArray(table);
        const CString folder = dir.Path();
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        return dialog.DoModal();
    }

    CTestRegistry registry;
    CTestDirectory dir;
    CCompressMethodArray methods{FillTestMethods};

private:
    MessageBoxHandler m_previous = nullptr;
};

TEST_F(AddFilesDialog, ListsWhatCanEncodeAndPreselectsByTheStoredLevel)
{
    const struct
    {
        int stored;
        int selected;
    } cases[] = {{2, 1}, {0, 0}, {-1, 0}};
    for (const auto& testCase : cases)
    {
        CConfiguration::SetCompressLevel(testCase.stored);
        CDrivenFile<CAddFilesExDlg> dialog([&](HWND window) {
            EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD),
                      (std::vector<std::string>{"Store", "Shrink - Normal", "Shrink - Maximum"}));
            EXPECT_EQ(SendDlgItemMessageA(window, IDC_ADD_METHOD, CB_GETCURSEL, 0, 0), testCase.selected)
                << testCase.stored;
            EXPECT_EQ(ComboItems(window, IDC_ADD_ACTION),
                      (std::vector<std::string>{"Add Files", "Move Files", "Freshen Files", "Update"}));
            if (testCase.stored == 2)
                SaveScreenshot(GetParent(window), "AddFiles");
            PostMessageA(GetParent(window), WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(Run(dialog, &methods), IDCANCEL);
    }
}

TEST_F(AddFilesDialog, RemembersTheChosenMethodAndItsLevelName)
{
    dir.Write("a.txt", "text");
    CDrivenFile<CAddFilesExDlg> first([&](HWND window) {
        SelectComboItem(window, IDC_ADD_METHOD, 2);
        SelectComboItem(window, IDC_ADD_ACTION, 3);
        ChooseFile(window, "a.txt");
    });
    EXPECT_EQ(Run(first, &methods), IDOK);
    EXPECT_EQ(first.GetCompressMethod()->GetName(), "Shrink");
    EXPECT_EQ(first.GetCompressLevel(), 1);
    EXPECT_EQ(first.GetAction(), CAddFilesExDlg::kUpdate);
    EXPECT_EQ(first.GetSelectedPaths(), std::vector<CString>{dir.Path("a.txt")});
    // The method's own level, not the index of its level name.
    EXPECT_EQ(CConfiguration::GetCompressLevel(), 1);

    CDrivenFile<CAddFilesExDlg> second([&](HWND window) {
        EXPECT_EQ(SendDlgItemMessageA(window, IDC_ADD_METHOD, CB_GETCURSEL, 0, 0), 2);
        PostMessageA(GetParent(window), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(second, &methods), IDCANCEL);
}

TEST_F(AddFilesDialog, ASingleMethodLeavesTheStoredLevelAlone)
{
    CCompressMethodArray single;
    single.AddMethod("Store", 0, 0, MethodKind::Store)->SetCapabilities(kCanDecode | kCanEncode);
    CConfiguration::SetCompressLevel(7);
    dir.Write("a.txt", "text");
    CDrivenFile<CAddFilesExDlg> dialog([&](HWND window) { ChooseFile(window, "a.txt"); });
    EXPECT_EQ(Run(dialog, &single), IDOK);
    EXPECT_EQ(dialog.GetCompressMethod()->GetName(), "Store");
    EXPECT_EQ(CConfiguration::GetCompressLevel(), 7);
}

TEST_F(AddFilesDialog, ManyMethodsAllGetTheirEntries)
{
    CCompressMethodArray many;
    for (int code = 0; code < 12; ++code)
    {
        const CRefPtr<CCompressMethod> method =
            many.AddMethod(FormatText("M%d", code), code, code + 1, MethodKind::Compression);
        method->SetCapabilities(kCanDecode | kCanEncode);
        method->AddLevelName("Fast");
        method->AddLevelName("Best");
    }
    CDrivenFile<CAddFilesExDlg> dialog([&](HWND window) {
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD).size(), 24u);
        SelectComboItem(window, IDC_ADD_METHOD, 23);
        PostMessageA(GetParent(window), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(dialog, &many), IDCANCEL);
    EXPECT_EQ(dialog.GetCompressMethod()->GetName(), "M11");
    EXPECT_EQ(dialog.GetCompressLevel(), 1);
}

TEST_F(AddFilesDialog, AddWildcardChecksThePasswordsAndAnswersWithTheFolder)
{
    CDrivenFile<CAddFilesExDlg> dialog([&](HWND window) {
        CheckDlgButton(window, IDC_ADD_ENCRYPTED, BST_CHECKED);
        Type(window, IDC_ADD_PASSWORD, "secret");
        Type(window, IDC_ADD_VERIFY, "Secret");
        g_messages.clear();
        Click(window, IDC_ADD_WILDCARD);
        EXPECT_EQ(g_messages, std::vector<std::string>{"Passwords are not the same. Please re-enter."});
        EXPECT_EQ(GetFocus(), GetDlgItem(window, IDC_ADD_PASSWORD));
        PumpMessages(100);
        EXPECT_TRUE(IsWindow(window));
        Type(window, IDC_ADD_VERIFY, "secret");
        Click(window, IDC_ADD_WILDCARD);
    });
    EXPECT_EQ(Run(dialog, &methods), CAddFilesExDlg::kAddWildcard);
    EXPECT_EQ(CString(dialog.GetFileBuffer()).CompareNoCase(dir.Path()), 0)
        << dialog.GetFileBuffer();
    EXPECT_TRUE(dialog.PasswordsMatch());
    EXPECT_EQ(dialog.GetEncryptionMethod()->GetName(), "Lock");
}

TEST_F(AddFilesDialog, FlattenGoesWithRecurse)
{
    CDrivenFile<CAddFilesExDlg> dialog([&](HWND window) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_ADD_FLATTEN)));
        CheckDlgButton(window, IDC_ADD_RECURSE, BST_CHECKED);
        Click(window, IDC_ADD_RECURSE);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_ADD_FLATTEN)));
        CheckDlgButton(window, IDC_ADD_RECURSE, BST_UNCHECKED);
        Click(window, IDC_ADD_RECURSE);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_ADD_FLATTEN)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ADD_ONLY_ARCHIVE_BIT)));
        // "Add Wildcard" stands under the column of push buttons.
        RECT wildcard{}, cancel{};
        GetWindowRect(GetDlgItem(window, IDC_ADD_WILDCARD), &wildcard);
        GetWindowRect(GetDlgItem(GetParent(window), IDCANCEL), &cancel);
        EXPECT_EQ(wildcard.left, cancel.left);
        EXPECT_EQ(wildcard.right, cancel.right);
        EXPECT_GT(wildcard.top, cancel.top);
        PostMessageA(GetParent(window), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Run(dialog, &methods), IDCANCEL);
}

// What the dialog chose, as the add operation hands it to the archive.
CCompressData OptionsOf(const CAddFilesExDlg& dialog)
{
    CCompressData::Settings settings;
    settings.targetMethod = dialog.GetCompressMethod();
    settings.level = dialog.GetCompressLevel();
    settings.encryptionMethod = dialog.GetEncryptionMethod();
    settings.password = dialog.GetPassword();
    settings.addMode = true;
    return CCompressData(settings);
}

TEST_F(AddFilesDialog, WhatItChoosesMakesArchivesTheToolsRead)
{
    dir.Write("in/notes.txt", std::string(2000, 'n'));
    const CRefPtr<CZipArchiver> zip = MakeRef<CZipArchiver>();
    CDrivenFile<CAddFilesExDlg> zipDialog([&](HWND window) {
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD), (std::vector<std::string>{"Store", "Deflate"}));
        SelectComboItem(window, IDC_ADD_METHOD, 1);
        CheckDlgButton(window, IDC_ADD_ENCRYPTED, BST_CHECKED);
        Type(window, IDC_ADD_PASSWORD, "secret");
        Type(window, IDC_ADD_VERIFY, "secret");
        ChooseFile(window, "in\\notes.txt");
    });
    ASSERT_EQ(Run(zipDialog, zip->GetCompressMethods()), IDOK);
    AddEntry(zip, "notes.txt", dir.Read("in/notes.txt"), OptionsOf(zipDialog));
    SaveTestArchive(zip, dir, "added.zip");
    EXPECT_NE(dir.MustRun("unzip -v added.zip").find("Defl:N"), std::string::npos);
    EXPECT_EQ(dir.MustRun("unzip -P secret -p added.zip notes.txt"), std::string(2000, 'n'));

    const CRefPtr<CLharcArchiver> lzh = MakeRef<CLharcArchiver>();
    CDrivenFile<CAddFilesExDlg> lzhDialog([&](HWND window) {
        const std::vector<std::string> items = ComboItems(window, IDC_ADD_METHOD);
        const auto maximum = std::find(items.begin(), items.end(), "Static 8K2 - Maximum");
        ASSERT_NE(maximum, items.end());
        SelectComboItem(window, IDC_ADD_METHOD, static_cast<int>(maximum - items.begin()));
        ChooseFile(window, "in\\notes.txt");
    });
    ASSERT_EQ(Run(lzhDialog, lzh->GetCompressMethods()), IDOK);
    EXPECT_EQ(lzhDialog.GetCompressLevel(), 1);
    AddEntry(lzh, "notes.txt", dir.Read("in/notes.txt"), OptionsOf(lzhDialog));
    SaveTestArchive(lzh, dir, "added.lzh");
    EXPECT_NE(dir.MustRun("lhasa v added.lzh").find("-lh5-"), std::string::npos);
    EXPECT_EQ(dir.MustRun("lhasa pq added.lzh notes.txt"), std::string(2000, 'n'));
}

} // namespace
