/*
 * Checks which document types the File New list box takes from a document manager, and what it
 * hands back for the row chosen. The test builds its own manager, adds templates that differ in
 * one property each, puts the list box into a holder window and fills it from the manager. The
 * template pointers kept while adding are then compared with what the list returns, so both the
 * rows and the mapping from row to template are covered.
 */
#include "app/documents/ArchiverDocument.h"
#include "app/frames/ArchiveFrame.h"
#include "app/templates/ArcDocTemplate.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/View.h"
#include "resources/strings/frames.h"
#include "tests/window/Screenshot.h"
#include "ui/controls/DocTemplateListBox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A resource id with no document strings: a type without a name for File New.
constexpr UINT kNamelessType = 20999;

// Six templates go in and two rows come out: Rar cannot create, Tar cannot identify, one has no
// name and one is no archive template, which leaves Zip and Gzip.
TEST(DocTemplateListBox, ListsTheTypesThatMakeNewArchivesWithANameForThem)
{
    CDocManager manager;
    // Returns the template it has just added, so that a caller can change it on the spot or keep
    // the pointer for the comparisons below.
    const auto add = [&](UINT resourceId, const CRuntimeClass* archiverClass) {
        auto* docTemplate = new CArcDocTemplate(resourceId, RUNTIME_CLASS(CArchiverDocument),
                                                RUNTIME_CLASS(CArchiveFrame), RUNTIME_CLASS(CView), archiverClass, 0);
        manager.AddDocTemplate(docTemplate);
        return docTemplate;
    };
    CArcDocTemplate* zip = add(IDR_ZIP_TYPE, RUNTIME_CLASS(CZipArchiver));
    add(IDR_RAR_TYPE, RUNTIME_CLASS(CRarArchiver))->SetCanCreateNew(false);
    add(IDR_TAR_TYPE, RUNTIME_CLASS(CTarArchiver))->SetCanIdentify(false);
    add(kNamelessType, RUNTIME_CLASS(CZipArchiver));
    // A template of the class library's own, with a name, offers nothing for new archives.
    auto* plain = new CMultiDocTemplate(IDR_LHARC_TYPE, RUNTIME_CLASS(CArchiverDocument), RUNTIME_CLASS(CArchiveFrame),
                                        RUNTIME_CLASS(CView));
    manager.AddDocTemplate(plain);
    // Without this check the plain template could be missing from the list merely for want of a
    // name.
    ASSERT_FALSE(plain->GetDocString(CDocTemplate::fileNewName).IsEmpty());
    // Added last, so its row 1 shows that the list keeps the manager's order and closes the gap
    // left by the four skipped templates.
    CArcDocTemplate* gzip = add(IDR_GZIP_TYPE, RUNTIME_CLASS(CGZipArchiver));

    const char* className = CWnd::RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, className, "New archive", WS_POPUP | WS_VISIBLE, {50, 50, 300, 200}, nullptr, 0));
    CDocTemplateListBox list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_VSCROLL | WS_BORDER, {10, 10, 230, 130}, &holder, 61));
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_TRUE(list.FillTemplates(&manager));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetText(0), zip->GetFileNewName());
    EXPECT_EQ(list.GetText(1), gzip->GetFileNewName());
    // Filling selects nothing, and no selection gives null.
    EXPECT_EQ(list.GetSelectedTemplate(), nullptr);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetSelectedTemplate(), gzip);
    EXPECT_GE(list.SendMessage(LB_GETITEMHEIGHT), CDocTemplateListBox::kImageWidth);
    SaveScreenshot(holder.m_hWnd, "DocTemplateListBox");

    // Filling again starts from an empty list.
    EXPECT_TRUE(list.FillTemplates(&manager));
    EXPECT_EQ(list.GetCount(), 2);
    // The child goes before its parent, since destroying the parent would take the child's window
    // along.
    list.DestroyWindow();
    holder.DestroyWindow();
}

} // namespace
