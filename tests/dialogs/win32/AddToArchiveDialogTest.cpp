#include "app/documents/ArchiverDocument.h"
#include "app/templates/ArcDocTemplate.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/add/AddFilesExDlg.h"
#include "dialogs/add/AddToArchiveDlg.h"
#include "framework/settings/Configuration.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace
{

// Every dialog that hands out a method hands out a reference of the caller's own.
static_assert(std::is_same_v<decltype(std::declval<CDragDropAddDlg>().GetCompressMethod()), CRefPtr<CCompressMethod>>);
static_assert(std::is_same_v<decltype(std::declval<CAddToArchiveDlg>().GetCompressMethod()), CRefPtr<CCompressMethod>>);
static_assert(std::is_same_v<decltype(std::declval<CAddFilesExDlg>().GetCompressMethod()), CRefPtr<CCompressMethod>>);

int References(CCompressMethod* method)
{
    const int count = method->AddRef() - 1;
    method->Release();
    return count;
}

class AddToArchive : public testing::Test
{
protected:
    CArchiverDocument* NewDocument(CArcDocTemplate& docTemplate, const char* title)
    {
        auto* document = dynamic_cast<CArchiverDocument*>(docTemplate.CreateNewDocument());
        document->SetTitle(title);
        m_documents.emplace_back(document);
        return document;
    }

    CTestRegistry registry;
    CArcDocTemplate zipTemplate{0, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr, RUNTIME_CLASS(CZipArchiver), 0};
    CArcDocTemplate lzhTemplate{0, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr, RUNTIME_CLASS(CLharcArchiver), 1};

private:
    std::vector<std::unique_ptr<CDocument>> m_documents;
};

TEST_F(AddToArchive, OffersTheOpenArchivesWithTheMethodsOfTheChosenOne)
{
    CArchiverDocument* zip = NewDocument(zipTemplate, "a.zip");
    CArchiverDocument* lzh = NewDocument(lzhTemplate, "b.lzh");
    CDriven<CAddToArchiveDlg> dialog([&](HWND window) {
        EXPECT_EQ(SendDlgItemMessageA(window, IDC_ADD_DOCUMENTS, LB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessageA(window, IDC_ADD_DOCUMENTS, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD),
                  (std::vector<std::string>{"Store", "Static 8K2 - Normal", "Static 8K2 - Maximum"}));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ADD_ACTION)));
        SaveScreenshot(window, "AddToArchive");
        SendDlgItemMessageA(window, IDC_ADD_DOCUMENTS, LB_SETCURSEL, 0, 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_ADD_DOCUMENTS, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_ADD_DOCUMENTS)));
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD), (std::vector<std::string>{"Store", "Deflate"}));
        Press(window, IDOK);
    });
    auto documents = std::make_unique<std::vector<CDocument*>>(std::vector<CDocument*>{zip, lzh});
    dialog.SetDocuments(std::move(documents), lzh);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetDocument(), zip);
    EXPECT_EQ(dialog.GetCompressMethod()->GetName(), "Deflate");
    EXPECT_EQ(dialog.GetAction(), CAddOptionsDialog::kAdd);
}

TEST_F(AddToArchive, WithoutArchivesThereIsNothingToAsk)
{
    CDriven<CAddToArchiveDlg> empty([](HWND window) { Press(window, IDCANCEL); });
    empty.SetDocuments(std::make_unique<std::vector<CDocument*>>(), nullptr);
    EXPECT_EQ(empty.DoModal(), CAddToArchiveDlg::kNoDocument);

    CArchiverDocument* zip = NewDocument(zipTemplate, "a.zip");
    CDriven<CAddToArchiveDlg> single([](HWND window) {
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ADD_DOCUMENTS)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(window, IDC_ADD_DOCUMENTS_LABEL)));
        Press(window, IDOK);
    });
    single.SetDocuments(nullptr, zip);
    EXPECT_EQ(single.DoModal(), IDOK);
    EXPECT_EQ(single.GetDocument(), zip);
}

TEST_F(AddToArchive, DroppedFilesTakeTheActionMethodAndPasswordChosen)
{
    CArchiverDocument* zip = NewDocument(zipTemplate, "a.zip");
    CConfiguration::SetCompressLevel(0);
    CDriven<CDragDropAddDlg> dialog([](HWND window) {
        EXPECT_EQ(ComboItems(window, IDC_ADD_ACTION), (std::vector<std::string>{"Add", "Move", "Freshen"}));
        EXPECT_EQ(SendDlgItemMessageA(window, IDC_ADD_METHOD, CB_GETCURSEL, 0, 0), 0);
        SaveScreenshot(window, "DragDropAdd");
        SelectComboItem(window, IDC_ADD_ACTION, 1);
        SelectComboItem(window, IDC_ADD_METHOD, 1);
        CheckDlgButton(window, IDC_ADD_ENCRYPTED, BST_CHECKED);
        Type(window, IDC_ADD_PASSWORD, "Secret");
        Type(window, IDC_ADD_VERIFY, "Secret");
        Press(window, IDOK);
    });
    dialog.SetDocument(zip);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetAction(), CAddOptionsDialog::kMove);
    EXPECT_EQ(dialog.GetPassword(), "Secret");
    ASSERT_TRUE(dialog.GetEncryptionMethod());
    EXPECT_EQ(CConfiguration::GetCompressLevel(), 20);

    CCompressMethod* deflate = zipTemplate.GetCompressMethods()->GetAt(zipTemplate.GetCompressMethods()->GetSize() - 2);
    ASSERT_EQ(deflate->GetName(), "Deflate");
    const int before = References(deflate);
    {
        const CRefPtr<CCompressMethod> held = dialog.GetCompressMethod();
        EXPECT_EQ(held.Get(), deflate);
        EXPECT_EQ(References(deflate), before + 1);
    }
    EXPECT_EQ(References(deflate), before);
}

} // namespace
