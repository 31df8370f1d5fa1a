/*
 * Checks how a document opens, announces, limits and closes archives nested in other archives,
 * using real zip files built in a scratch folder. The fixture attaches a recording view before
 * anything is opened, so the hints sent while reading are heard as well. Most checks then compare
 * the number of open archivers, the outer one included, with the nesting on disk.
 */
#include "app/documents/ArchiverDocument.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "framework/registry/Registry.h"
#include "tests/app/documents/DocumentFixture.h"
#include "platform/Messages.h"
#include "platform/window/win32/View.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Hears what a document tells its views.
class CHintRecorder : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM hint, CObject* hintObject) override
    {
        // Counted ahead of the range check below, which returns early for hints outside the nested
        // archive range.
        if (hint == HINT_FILE_ADDED)
            ++added;
        // Only the nested archives matter here.
        if (hint < HINT_FILE_OPENED_AS_ARCHIVE || hint > HINT_SUBARCHIVE_CLOSED)
            return;
        const auto* file = dynamic_cast<CTessaryFile*>(hintObject);
        // An entry reads like "7:inner.zip"; when the hint object is no file, it is the number
        // alone.
        hints.push_back(std::to_string(hint) + (file ? ":" + std::string(file->GetName().GetString()) : ""));
    }

    std::vector<std::string> hints;
    int added = 0;
};

class ArchiverDocument : public testing::Test
{
protected:
    ArchiverDocument()
    {
        // The fixture deletes the document itself, so the document must not do so when its view is
        // removed.
        m_document->m_bAutoDelete = false;
        m_document->SetArchiver(CreateObjectAs<CArchiver>(RUNTIME_CLASS(CZipArchiver)));
        m_document->AddView(&m_view);
    }

    ~ArchiverDocument() override
    {
        // The view is a member and outlives this body, but the document must let go of it before
        // it is deleted.
        m_document->RemoveView(&m_view);
        delete m_document;
    }

    // The outer zip holds inner.zip, which holds deep.zip.
    void WriteNestedZips()
    {
        m_directory.Write("deep/x.txt", "x");
        m_directory.Write("inner/a.txt", "a");
        // The innermost zip comes first, as each later command packs the result of the one before:
        // deep.zip goes into inner.zip, and that into outer.zip beside b.txt.
        m_directory.MustRun("cd deep && zip -q ../inner/deep.zip x.txt");
        m_directory.MustRun("cd inner && zip -q ../inner.zip a.txt deep.zip");
        m_directory.Write("outer/b.txt", "b");
        m_directory.MustRun("cp inner.zip outer/ && cd outer && zip -q ../outer.zip b.txt inner.zip");
    }

    bool Open(const std::string& name)
    {
        return m_document->OpenArchive(m_directory.Path(name), 0, &m_progress);
    }

    // Members are built in this order, so the test registry is in place before the document is
    // created.
    CTestRegistry m_registry;
    CTestDirectory m_directory;
    CProgressManager m_progress;
    CArchiverDocument* m_document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    CHintRecorder m_view;
};

TEST_F(ArchiverDocument, OpensAnArchiveWithItsNestedOnes)
{
    WriteNestedZips();
    ASSERT_TRUE(Open("outer.zip"));
    CArchiver* archive = m_document->GetArchiver();
    EXPECT_EQ(archive->GetFileCount(), 2);
    // Each nested archive is announced once, in the order in which it was opened.
    EXPECT_EQ(m_view.hints, (std::vector<std::string>{"7:inner.zip", "8:inner.zip", "7:deep.zip", "8:deep.zip"}));
    // The three are outer.zip, inner.zip and deep.zip.
    ASSERT_EQ(m_document->GetArchivers().size(), 3u);
    EXPECT_FALSE(m_document->IsModified());

    const CRefPtr<CArchiverFile> inner = GetEntry(archive, "inner.zip");
    ASSERT_TRUE(inner->IsSubarchiveRoot());
    m_view.hints.clear();
    // Closing inner.zip takes deep.zip with it, so the count falls from three to one. Only the
    // last hint is checked, which leaves room for others before it.
    inner->CloseSubarchive(false, nullptr);
    EXPECT_EQ(m_document->GetArchivers().size(), 1u);
    EXPECT_EQ(m_view.hints.back(), "9:inner.zip");
}

// The views take the whole tree when they are first updated; a hint for each entry read made them lay out again
// for every one, which took most of a minute for ten thousand members.
TEST_F(ArchiverDocument, ReadingAnArchiveSendsNoHintForEachEntry)
{
    for (int i = 0; i < 50; ++i)
        m_directory.Write("many/" + std::to_string(i) + ".txt", "x");
    m_directory.MustRun("cd many && zip -q ../many.zip *.txt");
    ASSERT_TRUE(Open("many.zip"));
    EXPECT_EQ(m_document->GetArchiver()->GetFileCount(), 50);
    // The view was attached before the archive was opened, so a hint for any of the 50 entries
    // would have been counted.
    EXPECT_EQ(m_view.added, 0);
}

TEST_F(ArchiverDocument, StopsOpeningNestedArchivesAtADepth)
{
    // Each level holds the one below it.
    m_directory.Write("0.txt", "0");
    m_directory.MustRun("zip -q 1.zip 0.txt");
    for (int level = 2; level <= 7; ++level)
        m_directory.MustRun("zip -q " + std::to_string(level) + ".zip " + std::to_string(level - 1) + ".zip");
    ASSERT_TRUE(Open("7.zip"));
    // The five are 7.zip down to 3.zip; 2.zip stays an ordinary entry inside 3.zip.
    EXPECT_EQ(m_document->GetArchivers().size(), 5u);
}

TEST_F(ArchiverDocument, IsModifiedWhenANestedArchiveIs)
{
    WriteNestedZips();
    ASSERT_TRUE(Open("outer.zip"));
    // Archivers are listed in the order of opening, so the last is deep.zip, two levels below the
    // outer one.
    CArchiver* deep = m_document->GetArchivers().back();
    AddEntry(deep, "new.txt", "new");
    EXPECT_FALSE(m_document->GetArchiver()->IsModified());
    EXPECT_TRUE(m_document->IsModified());
}

TEST_F(ArchiverDocument, FailsToOpenWhatIsNoArchive)
{
    // The content begins with the signature of a zip entry but has no valid archive behind it.
    m_directory.Write("bad.zip", "PK\3\4 broken");
    CMessageBoxRecorder boxes;
    EXPECT_FALSE(Open("bad.zip"));
    EXPECT_EQ(boxes.texts.size(), 1u);
}

TEST_F(ArchiverDocument, OpensNestedArchivesAsTheSettingSays)
{
    WriteNestedZips();
    struct Case
    {
        int setting;
        int answer;
        size_t questions;
        size_t archivers;
    };
    // Asking, opening, and leaving alone; the question names the entry.
    const Case cases[] = {{0, IDYES, 2, 3}, {0, IDNO, 1, 1}, {1, IDYES, 0, 3}, {2, IDYES, 0, 1}};
    for (const Case& c : cases)
    {
        // The setting must be written before the document is opened, as each case opens a new one.
        g_registry.WriteInt("Settings", "OpenSubarchives", c.setting);
        CMessageBoxRecorder boxes(c.answer);
        const DocumentPtr document = OpenDocument(m_directory, "outer.zip", &m_progress);
        ASSERT_TRUE(document);
        EXPECT_EQ(boxes.texts.size(), c.questions) << c.setting;
        EXPECT_EQ(document->GetArchivers().size(), c.archivers) << c.setting;
        if (!boxes.texts.empty())
        {
            EXPECT_EQ(boxes.texts.front(), "inner.zip appears to be a subarchive. Do you wish to open it?");
        }
    }
}

} // namespace
