/*
 * Checks the undo list by giving it commands that write each call into a shared journal, so the
 * exact order of doing, undoing and deleting can be compared. Adding a command also carries it
 * out, and from then on the manager owns it. A recording document shows when the modified flag is
 * set, and a rename inside a zip archive tries a real command.
 */
#include "app/undo/CommandBase.h"
#include "app/undo/UndoManager.h"
#include "platform/window/win32/Document.h"
#include "tests/support/Archives.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Shared by all commands, whose destructors write to it too, so a test that reads it clears it
// first.
std::vector<std::string> g_journal;

// Writes what it is asked to do into the journal; counts its deletion.
class CJournalCommand : public CCommandBase
{
public:
    explicit CJournalCommand(const char* name) : CCommandBase(1), m_name(name) {}
    ~CJournalCommand() override { g_journal.push_back("delete " + m_name); }
    void Undo() override { g_journal.push_back("undo " + m_name); }
    void Redo() override { g_journal.push_back("do " + m_name); }
    CString GetName() override { return m_name.c_str(); }

private:
    std::string m_name;
};

// Records each flag it is given and still passes it on to the base class.
class CModifiedDocument : public CDocument
{
public:
    std::vector<bool> flags;
    void SetModifiedFlag(bool modified) override
    {
        flags.push_back(modified);
        CDocument::SetModifiedFlag(modified);
    }
};

TEST(UndoManager, KeepsAtMostThreeCommandsAndDropsWhatWasUndoneOnANewOne)
{
    g_journal.clear();
    CModifiedDocument document;
    // The document lives on the stack, so it must not delete itself.
    document.m_bAutoDelete = false;
    {
        CUndoManager undo(&document);
        bool enabled = true;
        EXPECT_STREQ(undo.GetUndoMenuText(enabled), "Can't &Undo");
        EXPECT_FALSE(enabled);
        // With an empty list this must do nothing, not even write to the journal.
        undo.Undo();
        EXPECT_TRUE(g_journal.empty());

        for (const char* name : {"a", "b", "c", "d"})
            undo.AddCommand(new CJournalCommand(name));
        // "do" appears without a call to Redo here because AddCommand runs the command. The fourth
        // one exceeds the limit of three, so a is deleted before d is done.
        EXPECT_EQ(g_journal, (std::vector<std::string>{"do a", "do b", "do c", "delete a", "do d"}));
        EXPECT_EQ(undo.GetCount(), 3);
        EXPECT_FALSE(undo.CanRedo());
        EXPECT_STREQ(undo.GetUndoMenuText(enabled), "Undo d");
        EXPECT_TRUE(enabled);

        g_journal.clear();
        undo.Undo();
        undo.Undo();
        EXPECT_STREQ(undo.GetRedoMenuText(enabled), "Redo c");
        undo.Redo();
        undo.Undo();
        undo.AddCommand(new CJournalCommand("e"));
        // The limit takes the oldest, b, first, although Undo would have reversed it next; then the undone d and c
        // go, and nothing is left that names a deleted command.
        EXPECT_EQ(g_journal, (std::vector<std::string>{"undo d", "undo c", "do c", "undo c", "delete b",
                                                       "delete d", "delete c", "do e"}));
        // b, c and d are all gone by now, leaving e alone.
        EXPECT_EQ(undo.GetCount(), 1);
        EXPECT_STREQ(undo.GetUndoMenuText(enabled), "Undo e");

        undo.Undo();
        // Only e was there to undo, so this second call finds nothing.
        undo.Undo();
        undo.AddCommand(new CJournalCommand("f"));
        undo.AddCommand(new CJournalCommand("g"));
        undo.AddCommand(new CJournalCommand("h"));
        undo.AddCommand(new CJournalCommand("i"));
        // f replaces the undone e, g and h fill the list, and i pushes out f, leaving g, h and i.
        EXPECT_EQ(undo.GetCount(), 3);
        g_journal.clear();
    }
    // The journal was cleared after the last command was added, so its three entries come from the
    // manager's destructor.
    EXPECT_EQ(g_journal.size(), 3u) << "the list deletes what it holds";
}

TEST(UndoManager, MarksItsDocumentModifiedWhileDoneCommandsRemain)
{
    g_journal.clear();
    CModifiedDocument document;
    document.m_bAutoDelete = false;
    // Declared after the document, so it is destroyed first and its pointer stays valid.
    CUndoManager undo(&document);
    undo.AddCommand(new CJournalCommand("a"));
    undo.AddCommand(new CJournalCommand("b"));
    undo.Undo();
    undo.Undo();
    undo.Redo();
    // Five steps give three flags, because the document is told only when the number of done
    // commands leaves or reaches zero: a sets it, b and its undo change nothing, undoing a clears
    // it, and redoing a sets it again.
    EXPECT_EQ(document.flags, (std::vector<bool>{true, false, true}));
    undo.ResetNesting();
    // The count is back at 0 although a is still done.
    EXPECT_EQ(undo.GetChangeCount(), 0);
}

TEST(UndoManager, RenameCommandRenamesBackAndForth)
{
    CTestDirectory directory;
    directory.Write("a.txt", "a");
    directory.MustRun("zip -q names.zip a.txt");
    const CRefPtr<CArchiver> archive = OpenTestArchive(directory, "names.zip");
    const CRefPtr<CArchiverFile> entry = GetEntry(archive.Get(), "a.txt");
    // The manager also works without a document to mark.
    CUndoManager undo(nullptr);
    // The entry is renamed at once, since adding a command performs it.
    undo.AddCommand(new CRenameCommand(entry.Get(), "b.txt"));
    EXPECT_STREQ(entry->GetName(), "b.txt");
    undo.Undo();
    EXPECT_STREQ(entry->GetName(), "a.txt");
    undo.Redo();
    EXPECT_STREQ(entry->GetName(), "b.txt");
    CCommandBase plain(1);
    // A command without a name of its own falls back to this one.
    EXPECT_STREQ(plain.GetDefaultName(), "Typing");
}

} // namespace
