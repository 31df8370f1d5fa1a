/*
 * Tests the dialog that picks the archive type and compression method for a conversion. The
 * fixture registers three document templates with a manager, and a test hands that manager to the
 * dialog through SetTemplateList before DoModal. The scripts then change the type in the list and
 * read the method combo, which is refilled for the chosen type unless the caller fixed the
 * methods. The chosen type is kept in the configuration at once, even when the dialog is
 * cancelled.
 */
#include "app/documents/ArchiverDocument.h"
#include "app/templates/ArcDocTemplate.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/add/ConvertDialog.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/DocManager.h"
#include "resources/strings/frames.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

class Convert : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order sets the list positions that the tests use: zip is 0, LHarc 1 and tar 2.
        const std::pair<UINT, const CRuntimeClass*> types[] = {{IDR_ZIP_TYPE, RUNTIME_CLASS(CZipArchiver)},
                                                               {IDR_LHARC_TYPE, RUNTIME_CLASS(CLharcArchiver)},
                                                               {IDR_TAR_TYPE, RUNTIME_CLASS(CTarArchiver)}};
        int index = 0;
        for (const auto& [resourceId, archiverClass] : types)
        {
            auto* docTemplate = new CArcDocTemplate(resourceId, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr,
                                                    archiverClass, index++);
            docTemplate->SetCanCreateNew(true);
            manager.AddDocTemplate(docTemplate);
        }
    }

    static int Selected(HWND window)
    {
        return static_cast<int>(SendDlgItemMessageA(window, IDC_CONVERT_TYPES, LB_GETCURSEL, 0, 0));
    }

    // LB_SETCURSEL does not notify the parent, so the message of a real selection is sent by hand.
    // It is sent and not posted, so the methods are up to date on return.
    static void SelectType(HWND window, int index)
    {
        SendDlgItemMessageA(window, IDC_CONVERT_TYPES, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CONVERT_TYPES, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(window, IDC_CONVERT_TYPES)));
    }

    // Declared before the manager, so it is destroyed after it.
    CTestRegistry registry;
    CDocManager manager;
};

TEST_F(Convert, TheStoredTypeIsClampedAndAChangeIsKeptAtOnce)
{
    // With three types the valid positions are 0 to 2: 99 becomes 2, -4 becomes 0 and 1 stays. The
    // case of 1 must come last, because its script picks type 0 and the check after the loop reads
    // that back.
    const struct
    {
        int stored;
        int selected;
    } cases[] = {{99, 2}, {-4, 0}, {1, 1}};
    for (const auto& testCase : cases)
    {
        CConfiguration::SetNewSelection(testCase.stored);
        CDriven<CConvertDialog> dialog([&](HWND window) {
            EXPECT_EQ(SendDlgItemMessageA(window, IDC_CONVERT_TYPES, LB_GETCOUNT, 0, 0), 3);
            EXPECT_EQ(Selected(window), testCase.selected) << testCase.stored;
            if (testCase.stored == 1)
            {
                SaveScreenshot(window, "Convert");
                SelectType(window, 0);
            }
            Press(window, IDCANCEL);
        });
        dialog.SetTemplateList(&manager);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // Chosen, then cancelled: still the first next time.
    EXPECT_EQ(CConfiguration::GetNewSelection(), 0);
}

TEST_F(Convert, TheMethodsFollowTheTypeUnlessFixed)
{
    CConfiguration::SetNewSelection(0);
    CDriven<CConvertDialog> following([&](HWND window) {
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD), (std::vector<std::string>{"Store", "Deflate"}));
        SelectType(window, 1);
        EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD),
                  (std::vector<std::string>{"Store", "Static 8K2 - Normal", "Static 8K2 - Maximum"}));
        // Position 2 is "Static 8K2 - Maximum". One method with two levels fills two entries, so
        // this one comes back as "Static 8K2" with level 1.
        SelectComboItem(window, IDC_ADD_METHOD, 2);
        Press(window, IDOK);
    });
    following.SetTemplateList(&manager);
    EXPECT_EQ(following.DoModal(), IDOK);
    const auto* chosen = dynamic_cast<CArcDocTemplate*>(following.GetTemplate());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->GetArchiverClass(), RUNTIME_CLASS(CLharcArchiver));
    EXPECT_EQ(following.GetCompressMethod()->GetName(), "Static 8K2");
    EXPECT_EQ(following.GetCompressLevel(), 1);
    EXPECT_EQ(CConfiguration::GetNewSelection(), 1);

    // A method list given to the constructor is the fixed kind: choosing tar still leaves the zip
    // methods in the combo.
    CDriven<CConvertDialog> fixed(
        [&](HWND window) {
            SelectType(window, 2);
            EXPECT_EQ(ComboItems(window, IDC_ADD_METHOD), (std::vector<std::string>{"Store", "Deflate"}));
            Press(window, IDCANCEL);
        },
        CZipArchiver().GetCompressMethods());
    fixed.SetTemplateList(&manager);
    EXPECT_EQ(fixed.DoModal(), IDCANCEL);
}

TEST_F(Convert, WithoutATypeThereIsNothingToAsk)
{
    CDocManager empty;
    // The script is there so that the test ends even if the dialog should open.
    CDriven<CConvertDialog> dialog([](HWND window) { Press(window, IDCANCEL); });
    dialog.SetTemplateList(&empty);
    EXPECT_EQ(dialog.DoModal(), CConvertDialog::kNoType);
}

} // namespace
