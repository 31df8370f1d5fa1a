#include "app/documents/ArchiverDocument.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/EntryColumnText.h"
#include "app/views/FileView.h"
#include "framework/registry/Registry.h"
#include "platform/window/win32/CreateContext.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// A folder has no checksum. Taken as equal to every file, it let the name decide between it and each file, so
// that a file before it by name but after another by checksum made a cycle, and the files came out of order.
TEST(ChecksumSort, FoldersGoFirstAndTheFilesFollowInChecksumOrder)
{
    CTestRegistry registry;
    g_registry.WriteInt("Settings", "OpenSubarchives", 0);
    CTestDirectory directory;
    // The checksums' registers (the complements of the CRC-32s) are EE357599 for "two" and 8593790E for
    // "one": by checksum z.txt sorts before a.txt.
    directory.Write("in/a.txt", "two");
    directory.Write("in/m/in.txt", "three");
    directory.Write("in/z.txt", "one");
    directory.MustRun("cd in && zip -qr ../sums.zip a.txt m z.txt");

    auto* document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    document->m_bAutoDelete = false;
    const CRefPtr<CArchiver> read = OpenTestArchive(directory, "sums.zip");
    document->SetArchiver(read.Get());
    read->SetDocument(document);
    {
        CTestFrame frame("Checksums", SIZE{500, 200});
        CCreateContext context;
        context.m_pCurrentDoc = document;
        auto* tree = new CDirectoryView;
        ASSERT_TRUE(tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 160}, &frame.Wnd(), 1,
                                 &context));
        auto* pane = new CBiView;
        ASSERT_TRUE(pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{102, 0, 480, 160}, &frame.Wnd(), 2,
                                 &context));
        CFileView* list = pane->GetFileView();
        tree->SetFileView(list);
        list->SetDirectoryView(tree);
        tree->OnInitialUpdate();
        list->OnInitialUpdate();
        const auto names = [&] {
            std::string all;
            for (int index = 0; index < list->GetItemCount(); ++index)
                all += std::string(all.empty() ? "" : " ") +
                       static_cast<CTessaryFile*>(list->GetItemObject(index))->GetName().GetString();
            return all;
        };
        ASSERT_EQ(names(), "a.txt m z.txt");
        pane->OnColumnClick(kColumnCrc);
        EXPECT_EQ(names(), "m z.txt a.txt");
        pane->OnColumnClick(kColumnCrc);
        EXPECT_EQ(names(), "a.txt z.txt m");
        tree->DestroyWindow();
        pane->DestroyWindow();
    }
    delete document;
}

} // namespace
