#pragma once

#include "archive/ArchiverFile.h"

struct ArchiveChange
{
    CRefPtr<CTessaryFile> file;
    ChangeCode code;
};

class CArchiveChangeIterator : public CFSChangeIterator
{
public:
    explicit CArchiveChangeIterator(std::vector<ArchiveChange> changes) : m_changes(std::move(changes)) {}

    bool Next() override { return ++m_index < std::ssize(m_changes); }
    CRefPtr<CTessaryFile> GetFile() const override { return m_changes[m_index].file; }
    ChangeCode GetChangeCode() const override { return m_changes[m_index].code; }

private:
    std::vector<ArchiveChange> m_changes;
    int m_index = -1;
};

// Collects the changes of one entry, or of the root of an archive, for as long as the list lives.
class CArchiveChangeList : public CFSChangeList
{
public:
    explicit CArchiveChangeList(CArchiverFile* entry);
    ~CArchiveChangeList() override;

    void SetNotifyTarget(NotifyMode mode, HWND window, UINT message, int delayMs) override;
    std::unique_ptr<CFSChangeIterator> TakeChanges() override;

    void AddChange(CTessaryFile* file, ChangeCode code);

private:
    void UpdateWaiting();
    void PostChanges(std::uint32_t tick);
    // Posts the lists that are due, and sets the one timer for the next.
    static void ServeWaitingLists();

    CRefPtr<CArchiverFile> m_entry;
    CCriticalSection m_lock;
    std::vector<ArchiveChange> m_changes;

    NotifyMode m_mode = NotifyMode::None;
    HWND m_window = nullptr;
    UINT m_message = 0;
    int m_delay = 0;
    // Of the first pending change, or of the last post.
    std::uint32_t m_tick = 0;
};
