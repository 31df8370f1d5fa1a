/*
 * Queues changes to an entry and tells a window about them after a delay, so that a burst costs
 * one message. A list registers with its entry, AddChange fills it, and TakeChanges empties it.
 * Lists that still owe a message sit in one shared set, which a single timer serves.
 */
#include "archive/ArchiveChangeList.h"

#include "archive/Archiver.h"
#include "platform/os/MessageQueue.h"
#include "platform/os/Process.h"

#include <algorithm>
#include <set>

namespace
{

// The lists with changes that their windows have not been told of.
std::set<CArchiveChangeList*> g_waitingLists;

} // namespace

CArchiveChangeList::CArchiveChangeList(CArchiverFile* entry) : m_entry(entry)
{
    m_entry->m_changeLists.push_back(this);
}

CArchiveChangeList::~CArchiveChangeList()
{
    // Without this the timer could later reach a destroyed list.
    g_waitingLists.erase(this);
    std::erase(m_entry->m_changeLists, this);
}

void CArchiveChangeList::SetNotifyTarget(NotifyMode mode, HWND window, UINT message, int delayMs)
{
    m_mode = mode;
    m_window = window;
    m_message = message;
    m_delay = delayMs;
    UpdateWaiting();
}

void CArchiveChangeList::AddChange(CTessaryFile* file, ChangeCode code)
{
    const CSingleLock lock(&m_lock, true);
    // Timed from the first pending change, so later ones do not put the message off.
    if (m_changes.empty())
        m_tick = os::GetTicks();
    m_changes.push_back({file, code});
    UpdateWaiting();
}

std::unique_ptr<CFSChangeIterator> CArchiveChangeList::TakeChanges()
{
    const CSingleLock lock(&m_lock, true);
    auto iterator = std::make_unique<CArchiveChangeIterator>(std::exchange(m_changes, {}));
    UpdateWaiting();
    return iterator;
}

void CArchiveChangeList::UpdateWaiting()
{
    if (m_mode == NotifyMode::PostToWindow && !m_changes.empty())
        g_waitingLists.insert(this);
    else
        g_waitingLists.erase(this);
    // At once too, because the timer cannot fire in the middle of a long operation.
    ServeWaitingLists();
}

void CArchiveChangeList::PostChanges(std::uint32_t tick)
{
    os::PostWindowMessage(m_window, m_message, static_cast<CFSChangeList*>(this));
    m_tick = tick;
    g_waitingLists.erase(this);
}

void CArchiveChangeList::ServeWaitingLists()
{
    const std::uint32_t now = os::GetTicks();
    std::optional<int> shortestWait;
    // Iterates over a copy, because PostChanges erases from the set.
    for (CArchiveChangeList* list : std::set(g_waitingLists))
    {
        // After a post at tick 1000 with a delay of 500, a change at 1200 while others are still
        // pending waits 300. The unsigned subtraction stays right when the tick counter wraps.
        const int wait = list->m_delay - static_cast<int>(now - list->m_tick);
        if (wait <= 0)
            list->PostChanges(now);
        else
            shortestWait = std::min(shortestWait.value_or(wait), wait);
    }

    static os::CThreadTimer timer;
    if (shortestWait)
        timer.Start(*shortestWait, ServeWaitingLists);
    else
        timer.Stop();
}
