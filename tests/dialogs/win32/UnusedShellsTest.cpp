/*
 * Checks that dialog and wizard classes can be created, shown and closed. Objects are made by way
 * of their runtime class descriptions, views are placed in a temporary parent window, and wizard
 * pages are lent to a separate property sheet that a script drives. Ownership differs between the
 * tests: plain objects belong to a smart pointer, views delete themselves, and pages remain
 * members of the wizard.
 */
#include "dialogs/vba/VBAWindows.h"
#include "dialogs/webwizard/WebWizard.h"
#include "tests/dialogs/win32/DrivenDialog.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

TEST(UnusedShells, TheCreatableClassesAreMadeFromTheirRunTimeClasses)
{
    struct Case
    {
        const CRuntimeClass* made;
        const CRuntimeClass* base;
    };
    for (const Case& row : {Case{RUNTIME_CLASS(CVBAFormDocument), RUNTIME_CLASS(CDocument)},
                            Case{RUNTIME_CLASS(CVBAFormView), RUNTIME_CLASS(CScrollView)},
                            Case{RUNTIME_CLASS(CVBAProjectView), RUNTIME_CLASS(CScrollView)},
                            Case{RUNTIME_CLASS(CVBAPropertyView), RUNTIME_CLASS(CScrollView)},
                            Case{RUNTIME_CLASS(CWebWizardChooseBackgroundPage), RUNTIME_CLASS(CNPropertyPage)},
                            Case{RUNTIME_CLASS(CWebWizardEditDonePage), RUNTIME_CLASS(CNPropertyPage)},
                            Case{RUNTIME_CLASS(CWebWizardEditPage), RUNTIME_CLASS(CNPropertyPage)},
                            Case{RUNTIME_CLASS(CWebWizardHelloPage), RUNTIME_CLASS(CNPropertyPage)},
                            Case{RUNTIME_CLASS(CWebWizardUncustomizePage), RUNTIME_CLASS(CNPropertyPage)}})
    {
        const std::unique_ptr<CObject> object(row.made->CreateObject());
        // A null object ends the test here, before the check of its base class would dereference
        // it.
        ASSERT_TRUE(object) << row.made->m_lpszClassName;
        EXPECT_TRUE(object->IsKindOf(row.base)) << row.made->m_lpszClassName;
    }
    CVBAFormDocument document;
    EXPECT_TRUE(document.OnNewDocument());
}

TEST(UnusedShells, TheViewsScrollOverAHundredByAHundred)
{
    // The views are child windows and need a parent. It outlives all three, being destroyed after
    // the loop.
    CWnd holder;
    ASSERT_TRUE(holder.CreateEx(0, CWnd::RegisterWindowClass(0), "VBA", WS_POPUP, RECT{0, 0, 60, 60}, nullptr, 0));
    for (const CRuntimeClass* viewClass :
         {RUNTIME_CLASS(CVBAFormView), RUNTIME_CLASS(CVBAProjectView), RUNTIME_CLASS(CVBAPropertyView)})
    {
        // Held by a raw pointer because destroying the window also deletes the object; a smart
        // pointer would delete it a second time.
        auto* view = static_cast<CScrollView*>(viewClass->CreateObject());
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &holder, 1));
        // No frame or document is there to trigger the initial update, so it is called by hand
        // before the scroll size is read. The expected 100 by 100 exceeds the 50 by 50 window.
        view->OnInitialUpdate();
        EXPECT_EQ(view->GetTotalSize().cx, 100) << viewClass->m_lpszClassName;
        EXPECT_EQ(view->GetTotalSize().cy, 100);
        // The view deletes itself with its window.
        view->DestroyWindow();
    }
    holder.DestroyWindow();
}

TEST(UnusedShells, TheWebWizardHoldsItsPagesWithoutAddingThem)
{
    const CTestRegistry registry;
    CWebWizard wizard;
    EXPECT_EQ(wizard.GetPageCount(), 0);

    // Shown only here: each page has its template in the program's resources.
    CDriven<CNPropertySheet>* driven = nullptr;
    CDriven<CNPropertySheet> sheet(
        [&](HWND window) {
            for (int index = 0; index < driven->GetPageCount(); ++index)
            {
                driven->SetActivePage(index);
                // Activating a page has to give it a window, which fails if its template cannot be
                // loaded.
                ASSERT_TRUE(driven->GetActivePage()->GetSafeHwnd()) << index;
                SaveScreenshot(window, "WebWizardPage" + std::to_string(index));
            }
            driven->PressButton(5);
        },
        "Customize this Folder");
    driven = &sheet;
    // The casts give the list one element type, as the pages are of different classes. The sheet
    // receives pointers to members of the wizard, which is declared earlier and so outlives it.
    for (CNPropertyPage* page : {static_cast<CNPropertyPage*>(&wizard.m_chooseBackground),
                                 static_cast<CNPropertyPage*>(&wizard.m_editDone),
                                 static_cast<CNPropertyPage*>(&wizard.m_edit), static_cast<CNPropertyPage*>(&wizard.m_hello),
                                 static_cast<CNPropertyPage*>(&wizard.m_uncustomize)})
        sheet.AddPage(page);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
