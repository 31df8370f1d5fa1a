/*
 * Checks what an archive keeps beside its entries: temporary copies on disk and archives opened
 * inside entries. The copies must follow each change of their entry and vanish with the archive.
 * For nesting, the fixture saves an archive within an archive within an archive, reopens it and
 * listens as its document, so that tests can compare the order of events. Changes travel from the
 * inside out, and ReadSaved proves them on a freshly opened file.
 */
#include "framework/files/MultiDirectoryIterator.h"
#include "framework/temp/TempFileManager.h"
#include "tests/archive/PlainArchiver.h"

using TemporaryCopies = PlainArchiveTest;

TEST_F(TemporaryCopies, AreExtractedOnceAndAgainWhenGoneOrOutdated)
{
    const CRefPtr<CArchiverFile> entry = AddEntry(archive, "d/f", "first version");
    // Read-only must not keep the copy from being deleted or replaced below.
    entry->SetAttributes(kAttrReadOnly, kAttrReadOnly);
    const auto copy = [&] { return entry->GetTemporaryCopy(false, true, &progress); };
    // The same copy comes back both times, and the single task shows that only one extraction ran.
    EXPECT_EQ(copy(), copy());
    EXPECT_EQ(progress.tasks.size(), 1u);

    // Removes the folder of the copy without telling the entry, which has to notice that on the
    // next request.
    DeleteTemporaryItem(copy()->GetParent());
    EXPECT_EQ(ReadAll(copy()), "first version");
    WriteAll(entry, "second");
    EXPECT_EQ(ReadAll(copy()), "second");
}

TEST_F(TemporaryCopies, MirrorTheTreeUnderNamesThatTheDiskCanHold)
{
    // Neither '?' nor '*' may stand in a Windows file name. With '_' in their place the two names
    // would differ only in case, so one needs a further change. Deleting the second entry must
    // remove its own copy and leave "what_" alone.
    AddEntry(archive, "d/what?", "1");
    AddEntry(archive, "d/WHAT*", "2");
    const CRefPtr<CTessaryFile> folder = archive->GetTemporaryCopy(false, true, &progress);
    EXPECT_EQ(ReadAll(GetEntry(archive, "d/WHAT*")), "2");
    GetEntry(archive, "d/WHAT*")->Delete();
    EXPECT_EQ(ListTree(folder), (Names{"d/", "d/what_"}));

    // The copy moves and is renamed with its entry, and "that" needs no replacement.
    GetEntry(archive, "d/what?")->MoveTo(archive, &plain, &progress);
    GetEntry(archive, "what?")->Rename("that");
    EXPECT_EQ(ListTree(folder), (Names{"d/", "that"}));
    archive = nullptr;
    EXPECT_FALSE(folder->Exists());
}

TEST_F(TemporaryCopies, ThoseInUseAreLeftToTheManager)
{
    const CRefPtr<CTessaryFile> copy = AddEntry(archive, "f", "x")->GetTemporaryCopy(false, true, &progress);
    const CRefPtr<CIOStream> viewer = copy->OpenStream(kModeSharedRead, nullptr, nullptr);
    CTempFileManager manager;
    // The open stream keeps the copy from being deleted. Without a manager the call fails; with
    // one the copy is handed over, and DeleteAll removes it once the stream is closed.
    EXPECT_FALSE(archive->DeleteTemporaryCopy(nullptr));
    EXPECT_TRUE(archive->DeleteTemporaryCopy(&manager));
    viewer->CloseAndFinish();
    EXPECT_TRUE(manager.DeleteAll(false));
    EXPECT_FALSE(copy->GetParent()->Exists());
}

class NestedArchives : public PlainArchiveTest, public IArchiverDocument
{
protected:
    // The names could not be those of files on disk.
    NestedArchives()
    {
        const CRefPtr<CArchiverFile> middle = archive->CreateSubarchiveEntry("middle?", new CPlainArchiver);
        const CRefPtr<CArchiverFile> inner = middle->CreateSubarchiveEntry("inner?", new CPlainArchiver);
        AddEntry(inner->GetSubarchive(), "f", "\1old");
        middle->SetAttributes(kAttrReadOnly, kAttrReadOnly);
        // Saving and opening again gives the tests an unmodified archive whose entries are still
        // plain files, with nothing attached.
        Save();
        archive = nullptr;
        archive = Reopen();
        archive->SetDocument(this);
    }

    // The archive calls back into this object and belongs to a base that is destroyed after the
    // members here, so it has to go while the event string still exists.
    ~NestedArchives() override { archive = nullptr; }

    static CRefPtr<CArchiver> Enter(CArchiver* outer, const CString& name)
    {
        // The name must exist, as the result is used unchecked. The entry keeps the opened
        // archive, so callers may drop what is returned.
        const CRefPtr<CArchiverFile> entry = outer->FindEntry(name);
        entry->AttachSubarchive(CPlainArchiver::Open(entry));
        return entry->GetSubarchive();
    }

    static CRefPtr<CArchiver> EnterBoth(CArchiver* outer) { return Enter(Enter(outer, "middle?"), "inner?"); }

    std::string ReadSaved()
    {
        // Opens the file anew, so nothing in memory can stand in for what was saved. The listing
        // shows "middle?" as a file because nobody has entered it yet.
        const CRefPtr<CArchiver> saved = Reopen();
        EXPECT_EQ(ListTree(saved), Names{"middle?"});
        return ReadAll(EnterBoth(saved)->FindChild("f"));
    }

    void OnFileAdded(CTessaryFile*) override { events += "added "; }
    void OnFileRemoved(CTessaryFile*) override { events += "removed "; }
    void OnFileChanged(CTessaryFile*) override { events += "changed "; }
    void OnFileUpdated(CTessaryFile*) override {}
    void OnFileAttributesChanged(CTessaryFile*) override {}
    void OnFileCommentChanged(CTessaryFile*) override {}
    void OnFileOpenedAsArchive(CTessaryFile*, bool) override {}
    void OnSubarchiveOpened(CTessaryFile*, CArchiver*) override { events += "opened "; }
    void OnSubarchiveClosed(CTessaryFile*, CArchiver*) override { events += "closed "; }

    std::string events;
};

TEST_F(NestedArchives, AnOpenedEntryActsAsAFolder)
{
    EnterBoth(archive);
    EXPECT_EQ(ListTree(archive), (Names{"middle?/", "middle?/inner?/", "middle?/inner?/f"}));
    EXPECT_EQ(GetEntry(archive, "middle?/inner?/f")->GetFullPath(),
              dir.Path("a.plain") + "\\middle?\\inner?\\f");
    EXPECT_FALSE(archive->IsModifiedRecursive());

    // An opened entry is neither plain file nor plain folder: by default the walk passes over it,
    // and each option alone yields one entry.
    for (const auto& [options, count] :
         {std::pair{TreeWalkOptions{}, 0}, {{.includeNestedRoots = true}, 1}, {{.descendNested = true}, 1}})
    {
        int yielded = 0;
        for (CMultiDirectoryIterator walk(archive, options); walk.Next();)
            ++yielded;
        EXPECT_EQ(yielded, count);
    }
}

TEST_F(NestedArchives, ChangesAtAnyDepthAreSavedWithTheOuterArchiveEveryTime)
{
    const CRefPtr<CArchiver> inner = EnterBoth(archive);
    // The second round shows that a save leaves the inner archive attached and able to take
    // further changes. The save after the loop has nothing new to write and must keep the last
    // text.
    for (const char* text : {"\1second, and longer", "\1third"})
    {
        TempFile(text, "f")->CopyTo(inner, {}, &plain, &progress);
        Save();
        EXPECT_FALSE(archive->IsModifiedRecursive());
        EXPECT_EQ(ReadSaved(), text);
    }
    Save();
    EXPECT_EQ(ReadSaved(), "\1third");
}

TEST_F(NestedArchives, ClosingWritesBackOnlyChangesAndOnlyOnRequest)
{
    const CRefPtr<CArchiverFile> entry = archive->FindEntry("middle?");
    Enter(archive, "middle?");
    // Nothing was changed, so even a close that asks for saving writes nothing. The deletion after
    // it is a change, but CloseSubFileSystems drops it, and no "changed" event appears.
    entry->CloseSubarchive(true, &progress);
    EnterBoth(archive)->DeleteContents();
    archive->CloseSubFileSystems();
    EXPECT_EQ(std::exchange(events, {}), "opened closed opened closed ");

    // Now there is a change and a request to keep it, so the entry is written before its archive
    // closes: "changed" comes before "closed". Entering "inner?" adds no event, as only the outer
    // archive has the document.
    TempFile("\1new", "f")->CopyTo(EnterBoth(archive), {}, &plain, &progress);
    entry->CloseSubarchive(true, &progress);
    EXPECT_EQ(events, "opened changed closed ");
    Save();
    EXPECT_EQ(ReadSaved(), "\1new");
}

TEST_F(NestedArchives, AWriteBackThatFailedIsTriedAgain)
{
    TempFile("\1new", "f")->CopyTo(EnterBoth(archive), {}, &plain, &progress);
    // Stops the write-back while "middle?" is being compressed. The change must still count as
    // unsaved afterwards, or the next Save would leave the old text in the file.
    progress.onPosition = [this](FileSize) {
        if (progress.tasks.back() == "Compressing middle?")
            ThrowCancelException();
    };
    EXPECT_EQ(FailureOf([&] { archive->FindEntry("middle?")->SaveSubarchive(&progress); }), "cancelled");
    Save();
    EXPECT_EQ(ReadSaved(), "\1new");
}

TEST_F(NestedArchives, DeletingTheEntryClosesThem)
{
    EnterBoth(archive);
    // The nested archive has to close before the entry that holds its data is removed.
    archive->FindEntry("middle?")->Delete();
    EXPECT_EQ(events, "opened closed removed ");
    EXPECT_EQ(archive->GetFileCount(), 0);
}
