#include "app/documents/ArchiverDocument.h"
#include "app/templates/ArcDocTemplate.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/preferences/PreferencesAssociatePage.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/DocManager.h"
#include "resources/strings/frames.h"
#include "resources/windows/operations_ids.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestRegistry.h"
#include "ui/sheets/NPropertySheet.h"

#include <gtest/gtest.h>

namespace
{

TEST(AssociatePage, ItsButtonsMarkItSoThatOkWritesIt)
{
    const CTestRegistry registry;
    CDocManager manager;
    for (const auto& [resourceId, archiverClass] :
         {std::pair{IDR_ZIP_TYPE, RUNTIME_CLASS(CZipArchiver)}, std::pair{IDR_LHARC_TYPE, RUNTIME_CLASS(CLharcArchiver)}})
    {
        auto* docTemplate =
            new CArcDocTemplate(resourceId, RUNTIME_CLASS(CArchiverDocument), nullptr, nullptr, archiverClass, 0);
        manager.AddDocTemplate(docTemplate);
    }
    CPreferencesAssociatePage page;
    page.SetDocManager(&manager);
    CDriven<CNPropertySheet> sheet(
        [&](HWND window) {
            const HWND pageWindow = page.GetSafeHwnd();
            EXPECT_EQ(SendDlgItemMessageA(pageWindow, IDC_ASSOC_TYPES, LB_GETCOUNT, 0, 0), 2);
            EXPECT_NE(ItemText(pageWindow, IDC_ASSOC_EXTENSIONS).Find("zip"), -1)
                << ItemText(pageWindow, IDC_ASSOC_EXTENSIONS).GetString();
            Click(pageWindow, IDC_ASSOC_SELECT_ALL);
            EXPECT_TRUE(page.IsModified());
            CheckDlgButton(pageWindow, IDC_GENERAL_IE, BST_UNCHECKED);
            Type(pageWindow, IDC_GENERAL_AUTOLOAD_FOLDER, "C:\\Downloads");
            SaveScreenshot(window, "PreferencesAssociate");
            sheet.PressButton(3);
        },
        "Associate");
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(CConfiguration::GetEnableIEAutoLoad());
    EXPECT_EQ(CConfiguration::GetAutoLoadDirectory(), "C:\\Downloads");
}

} // namespace
