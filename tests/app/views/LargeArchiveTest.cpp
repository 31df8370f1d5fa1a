/*
 * Builds a ZIP of about ten thousand members with Python, opens it in a document and drives a
 * folder tree and a file list over it. The steps share one document and build on each other: the
 * return to name order after the sort loop fixes the indexes that the first selection uses, and
 * the renames shift them again. Opening, sorting and scrolling are timed together with their
 * painting. After extraction and deletion the archive is saved, and the unzip tool judges the
 * result.
 */
#include "app/documents/ArchiverDocument.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/files/CompressData.h"
#include "framework/progress/ProgressManager.h"
#include "framework/registry/Registry.h"
#include "platform/window/win32/CreateContext.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/support/Archives.h"
#include "tests/support/Files.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"
#include "tests/window/Screenshot.h"
#include "ui/views/FloatingEdit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace
{

// Entries of the opened archive: 9,998 numbered files, docs/readme.txt and the docs folder. The
// root shows everything but the readme, which makes 9,999 rows, hence kMembers - 1 below; the
// script's loop runs kMembers - 2 times to leave room for the other two.
constexpr int kMembers = 10000;

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A large archive as users work with it: opened, sorted by every column, scrolled, edited, extracted and saved.
// The times are printed for the benchmark's record; they are not checked here.
TEST(LargeArchive, OpenSortScrollEditExtractAndSaveTenThousandMembers)
{
    CTestRegistry registry;
    // Looking into every member for nested archives is the document's business, measured elsewhere.
    g_registry.WriteInt("Settings", "OpenSubarchives", 0);
    CTestDirectory directory;
    // The remainders spread sizes, dates and types, giving the sorts both distinct and equal
    // values. For i = 31 they make f00031.txt with 31 bytes, year 1991, month 8, day 4. Days stop
    // at 28, so they exist in every month, and the years 1990 to 2019 fit a ZIP date.
    directory.MustRun("python3 -c \"import zipfile\n"
                      "with zipfile.ZipFile('large.zip', 'w', zipfile.ZIP_DEFLATED) as z:\n"
                      "    z.writestr('docs/readme.txt', 'read me')\n"
                      "    for i in range(" +
                      std::to_string(kMembers - 2) +
                      "):\n"
                      "        z.writestr(zipfile.ZipInfo('f%05d.%s' % (i, 'txt' if i % 3 else 'bin'), "
                      "(1990 + i % 30, 1 + i % 12, 1 + i % 28, 0, 0, 0)), 'x' * (i % 997))\n\"");

    // Read as the engine reads it, then handed to a document: the views' part of opening is what is measured.
    const auto openStart = std::chrono::steady_clock::now();
    CProgressManager progress;
    auto* document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    // The test deletes the document at the end, so it must not delete itself when its last view
    // goes.
    document->m_bAutoDelete = false;
    const CRefPtr<CArchiver> read = OpenTestArchive(directory, "large.zip");
    document->SetArchiver(read.Get());
    read->SetDocument(document);
    {
        CTestFrame frame("Large", SIZE{640, 420});
        CCreateContext context;
        context.m_pCurrentDoc = document;
        // Nothing below deletes the views: their windows are children of the frame, which leaves
        // scope before the document is deleted.
        auto* tree = new CDirectoryView;
        ASSERT_TRUE(tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                 RECT{0, 0, 150, 380}, &frame.Wnd(), 1, &context));
        auto* pane = new CBiView;
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{152, 0, 620, 380}, &frame.Wnd(), 2,
                                 &context));
        CFileView* list = pane->GetFileView();
        tree->SetFileView(list);
        list->SetDirectoryView(tree);
        tree->OnInitialUpdate();
        list->OnInitialUpdate();
        list->SetViewMode(CNListView::kModeDetails);
        // Paints at once rather than when the message queue gets to it, so the time taken next
        // includes the first drawing.
        list->UpdateWindow();
        const double openTime = MillisecondsSince(openStart);
        ASSERT_EQ(list->GetItemCount(), kMembers - 1);
        SaveScreenshot(frame.Wnd().m_hWnd, "LargeArchiveOpened");

        double slowestSort = 0;
        for (int column = 0; column < kEntryColumnCount; ++column)
        {
            const auto start = std::chrono::steady_clock::now();
            pane->OnColumnClick(column);
            list->UpdateWindow();
            slowestSort = std::max(slowestSort, MillisecondsSince(start));
        }
        // Brings the list back to name order, which the index range selected below relies on.
        pane->OnColumnClick(kColumnName);
        SaveScreenshot(frame.Wnd().m_hWnd, "LargeArchiveSorted");

        // Some pages down, then to the end and back to the top, each drawn at once.
        const auto scrollStart = std::chrono::steady_clock::now();
        constexpr int pages = 20;
        for (int page = 0; page < pages; ++page)
        {
            list->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
            list->UpdateWindow();
        }
        PressKey(*list, VK_END);
        list->UpdateWindow();
        // The pane is 380 pixels high and shows fewer than 30 rows, so with the last of 9,999 rows
        // in view the top lies beyond row 9,970.
        EXPECT_GT(list->GetScrollPosition().y, (kMembers - 30) * list->GetLineHeight());
        const double scrollTime = MillisecondsSince(scrollStart);
        SaveScreenshot(frame.Wnd().m_hWnd, "LargeArchiveScrolled");
        std::printf("[bench] views, %d-member ZIP: open %.0f ms, slowest of 9 sorts %.0f ms, "
                    "%d pages and to the end in %.0f ms\n",
                    kMembers, openTime, slowestSort, pages, scrollTime);
        RecordProperty("open_ms", static_cast<int>(openTime));
        RecordProperty("sort_ms", static_cast<int>(slowestSort));
        RecordProperty("scroll_ms", static_cast<int>(scrollTime));

        // Select the first five files (the folder sorts first), rename one of them and the folder.
        list->ScrollToPosition(POINT{0, 0});
        list->SelectRange(1, 5, 5);
        CArchiver* archive = document->GetArchiver();
        list->EditLabelOf(GetEntry(archive, "f00000.bin").Get());
        ASSERT_NE(list->GetLabelEditor(), nullptr);
        list->GetLabelEditor()->SetWindowText("first.bin");
        SendMessageA(list->GetLabelEditor()->m_hWnd, WM_CHAR, VK_RETURN, 1);
        tree->SelectFolder(GetEntry(archive, "docs").Get());
        tree->EditLabel(tree->GetSelectedItem());
        ASSERT_NE(tree->GetLabelEditor(), nullptr);
        tree->GetLabelEditor()->SetWindowText("manuals");
        SendMessageA(tree->GetLabelEditor()->m_hWnd, WM_CHAR, VK_RETURN, 1);
        tree->SelectFolder(archive);
        // The renames add and remove no rows. Both first.bin and manuals now sort after the f0
        // names, so indexes 0 to 4 below are f00001.txt to f00005.txt.
        ASSERT_EQ(list->GetItemCount(), kMembers - 1);

        // Extract the selection, then delete it.
        list->SelectRange(0, 4, 4);
        directory.Write("out/", "");
        // The references are collected first because deleting entries changes the list that the
        // iterator walks.
        std::vector<CRefPtr<CTessaryFile>> selected;
        for (auto iterator = list->NewSelectionIterator(); iterator->Next();)
            selected.emplace_back(static_cast<CTessaryFile*>(iterator->Get()));
        ASSERT_EQ(selected.size(), 5u);
        const CRefPtr<CTessaryFile> destination = DiskFile(directory, "out");
        const CCompressData options;
        for (const CRefPtr<CTessaryFile>& entry : selected)
            entry->CopyTo(destination.Get(), {}, &options, &progress);
        for (const CRefPtr<CTessaryFile>& entry : selected)
            entry->Delete();
        EXPECT_EQ(list->GetItemCount(), kMembers - 6);
        SaveScreenshot(frame.Wnd().m_hWnd, "LargeArchiveEdited");

        SaveTestArchive(archive, directory, "saved.zip");
        // The renamed member sorts after the others now.
        EXPECT_EQ(directory.MustRun("ls out | tr '\\n' ' '"), "f00001.txt f00002.txt f00003.bin f00004.txt f00005.txt ");
        // The members less the five, and the renamed folder's own entry.
        EXPECT_EQ(directory.MustRun("unzip -qq -l saved.zip | wc -l"), std::to_string(kMembers - 5) + "\n");
        EXPECT_EQ(directory.MustRun("unzip -Z1 saved.zip | grep -c '^manuals/readme.txt$'"), "1\n");
        EXPECT_EQ(directory.MustRun("unzip -Z1 saved.zip | grep -c '^first.bin$'"), "1\n");
        // grep exits with status 1 when it counts no match; || true keeps the expected zero from
        // ending as a failed command.
        EXPECT_EQ(directory.MustRun("unzip -Z1 saved.zip | grep -c 'f0000[0-5]' || true"), "0\n");
        directory.MustRun("unzip -tqq saved.zip");
    }
    delete document;
}

} // namespace
