#include "app/documents/ArchiverDocument.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/registry/Registry.h"
#include "platform/window/win32/CreateContext.h"
#include "tests/app/views/ViewTestSupport.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

#include <cctype>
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
    // The CRC-32s are 11CA8A66 for "two" and 7A6C86F1 for "one", and their registers, the complements, sort the
    // other way: the list sorts by the CRCs it shows, so a.txt comes first.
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
        EXPECT_EQ(names(), "m a.txt z.txt");
        pane->OnColumnClick(kColumnCrc);
        EXPECT_EQ(names(), "z.txt a.txt m");
        tree->DestroyWindow();
        pane->DestroyWindow();
    }
    delete document;
}

// The column shows what the archive's header holds and what the tools print: the CRC-32 of Zip and ARJ, not the
// register the reader keeps, and the CRC-16 of LHA as it is.
TEST(ChecksumColumn, ShowsTheChecksumThatTheToolsPrint)
{
    CTestRegistry registry;
    struct Case
    {
        const char* archive;
        const char* make;
        const char* member;
        const char* print;
    };
    const Case cases[] = {
        {"a.zip", "zip -q a.zip readme.txt", "readme.txt", "unzip -v a.zip | awk '$8 == \"readme.txt\" {print $7}'"},
        {"a.arj", "arj a -y a.arj readme.txt", "readme.txt", "7z l -slt a.arj | awk '$1 == \"CRC\" {print $3}'"},
        {"a.lzh", "lha -aq a.lzh readme.txt", "readme.txt", "lha v a.lzh | awk '$NF == \"readme.txt\" {print $6}'"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.archive);
        CTestDirectory directory;
        directory.Write("readme.txt", "hello world\n");
        directory.MustRun(test.make);
        std::string printed = directory.MustRun(test.print);
        while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r'))
            printed.pop_back();
        ASSERT_FALSE(printed.empty());
        for (char& c : printed)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, test.archive);
        const CRefPtr<CArchiverFile> entry = GetEntry(archive.Get(), test.member);
        ASSERT_TRUE(entry);
        EXPECT_EQ(GetEntryColumnText(*entry, kColumnCrc).text.GetString(), printed);
    }
}

} // namespace
