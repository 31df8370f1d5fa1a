/*
 * Prints through the real spooler and checks the text that comes back. PrintToPostScript is the
 * shared path: it installs the test printer on a file in a new directory, runs PrintViewPages over
 * a view, closes the printer context and parses the file into pages of lines. One test uses a view
 * that writes its page number, to check the page range and the begin and end calls. The other
 * prints an archive listing through CArchivePrintHandler and compares it line by line.
 */
#include "app/views/ArchivePrintHandler.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/PrintDialog.h"
#include "platform/window/win32/PrintInfo.h"
#include "platform/window/win32/View.h"
#include "platform/window/win32/ViewPrinting.h"
#include "tests/app/views/PrintedPages.h"
#include "tests/app/views/TestPrinter.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// Writes the page number that the loop asked for, so the output shows which pages were requested
// and in what order. The counters show that begin and end ran once for a whole job, not once a
// page.
class CPagesView : public CView
{
public:
    int begun = 0;
    int ended = 0;
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC*, CPrintInfo* info) override
    {
        ++begun;
        // The view sets the length of the document here, before the first page; a job with no
        // chosen range takes its three pages from this.
        info->SetMaxPage(3);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        const CString text = FormatText("Printed page %u of 3", info->m_nCurPage);
        dc->TextOut(info->m_rectDraw.left + 100, info->m_rectDraw.top + 100, text);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++ended; }
};

// Prints into the test printer and reads the pages back.
std::vector<std::vector<std::string>> PrintToPostScript(CView& view, CPrintInfo& info)
{
    CTestDirectory directory;
    // A port that names a file of the host: the spooler copies each finished job there.
    EXPECT_TRUE(InstallPostScriptPrinter(directory.UnixPath("printed.ps")));
    {
        CDC dc;
        if (!dc.CreateDC(nullptr, kPrinter, nullptr))
        {
            ADD_FAILURE() << "no printer: " << GetLastError();
            // The empty result then fails the page count check of the calling test, before it
            // reads a page.
            return {};
        }
        EXPECT_TRUE(PrintViewPages(view, dc, info, "pages"));
        // The job reaches its port when the printer's context is closed.
    }
    return ReadPostScriptPages(directory.Read("printed.ps"));
}

TEST(PrintLoop, PrintsEachPageOfTheRangeOnAPostScriptPrinter)
{
    struct Case
    {
        UINT from;
        UINT to;
        std::vector<std::string> firstLines;
    };
    const Case cases[] = {
        {0, 0, {"Printed page 1 of 3", "Printed page 2 of 3", "Printed page 3 of 3"}},
        {2, 3, {"Printed page 2 of 3", "Printed page 3 of 3"}},
    };
    for (const Case& test : cases)
    {
        CPagesView view;
        CPrintInfo info;
        // A zero leaves the dialog data as it was built, which prints the whole document. With {2,
        // 3} the flag marks the two page fields as the chosen range, and the first line read back
        // is "Printed page 2 of 3".
        if (test.from)
        {
            info.m_pPD->m_pd.Flags |= PD_PAGENUMS;
            info.m_pPD->m_pd.nFromPage = static_cast<WORD>(test.from);
            info.m_pPD->m_pd.nToPage = static_cast<WORD>(test.to);
        }
        const auto pages = PrintToPostScript(view, info);
        EXPECT_EQ(view.begun, 1);
        EXPECT_EQ(view.ended, 1);
        // Has to stop the test on a mismatch, because the loop below indexes firstLines by page.
        ASSERT_EQ(pages.size(), test.firstLines.size());
        for (size_t page = 0; page < pages.size(); ++page)
        {
            ASSERT_FALSE(pages[page].empty());
            EXPECT_EQ(pages[page][0], test.firstLines[page]);
        }
    }
}

// Prints the listing of an archive as the file list does.
class CListingView : public CView
{
public:
    // The archive is borrowed: the CRefPtr in the test must outlive the view.
    explicit CListingView(CArchiver* archive) : m_archive(archive) {}
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override
    {
        m_handler = std::make_unique<CArchivePrintHandler>();
        m_handler->SetArchive(m_archive);
        m_handler->SetTitle("tools.zip");
        // A slot of width 0 prints no column, so the nine slots give the four columns expected
        // below.
        const int widths[] = {160, 60, 60, 40, 0, 0, 0, 0, 0};
        for (int slot = 0; slot < 9; ++slot)
            m_handler->SetColumn(slot, slot, widths[slot]);
        m_handler->BeginPrinting(dc, info);
    }
    // The handler exists only from OnBeginPrinting to OnEndPrinting, so a page can be printed only
    // between those two.
    void OnPrint(CDC* dc, CPrintInfo* info) override { m_handler->PrintPage(dc, info); }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_handler.reset(); }

private:
    CArchiver* m_archive;
    std::unique_ptr<CArchivePrintHandler> m_handler;
};

TEST(PrintLoop, PrintsAnArchiveListingThatReadsBackFromThePostScript)
{
    CTestDirectory directory;
    directory.Write("in/bin/tool.dat", std::string(3000, 'x'));
    directory.Write("in/readme.txt", "read me");
    // Stored, so that every size is known in advance.
    directory.MustRun("cd in && zip -qr0 ../tools.zip readme.txt bin");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "tools.zip");
    CListingView view(archive.Get());
    CPrintInfo info;
    const auto pages = PrintToPostScript(view, info);
    ASSERT_EQ(pages.size(), 1u);
    // Sizes are cut to whole units: 3000 bytes are 2.9 KB and print as 2KB. The folder bin counts
    // as an entry of the root group, hence 2 files there, yet adds nothing to its 7 bytes.
    const std::vector<std::string> expected = {
        "Name | Size | Packed | Ratio", "\\", "readme.txt | 7B | 7B | 0%", "bin | 0B | 0B | 100%",
        "2 file(s) | 7B | 7B | 0%",     "bin\\", "tool.dat | 2KB | 2KB | 0%", "1 file(s) | 2KB | 2KB | 0%",
    };
    // The extra line is the page header, which holds the title and the page number and is checked
    // apart.
    ASSERT_EQ(pages[0].size(), expected.size() + 1);
    EXPECT_NE(pages[0][0].find("tools.zip"), std::string::npos) << pages[0][0];
    EXPECT_NE(pages[0][0].find("Page 1"), std::string::npos) << pages[0][0];
    for (size_t line = 0; line < expected.size(); ++line)
        EXPECT_EQ(pages[0][line + 1], expected[line]);
}

} // namespace
