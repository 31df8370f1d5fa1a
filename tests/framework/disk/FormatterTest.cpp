/*
 * Lets a script play the format library and checks what CFormatter asks of it, tells the progress
 * manager and throws. The script receives the request and a listener; it sends events through the
 * listener, whose result says whether to go on. It runs on a worker thread, while the progress
 * manager is called on the thread that started the formatting. The watcher connects the two,
 * recording task and position and cancelling on demand.
 */
#include "framework/disk/Formatter.h"

#include "framework/progress/ProgressManager.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"

#include <thread>

namespace
{

using os::FormatEvent;
using Script = std::function<void(const os::FormatRequest&, const os::FormatListener&)>;

class CScriptedLibrary : public os::CFormatLibrary
{
public:
    explicit CScriptedLibrary(Script script) : m_script(std::move(script)) {}

    // The order matters: the first type, 5, is neither the highest nor the last, so the two media
    // choices give different answers.
    std::vector<int> QuerySupportedMedia(const CString&) override { return {5, 8, 2}; }
    void FormatEx(const os::FormatRequest& request, const os::FormatListener& listener) override
    {
        m_script(request, listener);
    }

private:
    Script m_script;
};

class CWatcher : public CProgressManager
{
public:
    void BeginTask(UINT id, const CString& argument) override { m_task = FormatResourceString(id, argument); }
    void EndTask() override { m_task += " ended"; }

    // Throws on the formatting thread, as a user's cancel would. The call is counted first, so a
    // script that waits for calls sees the cancelled one too.
    void SetPosition(FileSize units) override
    {
        EXPECT_EQ(std::this_thread::get_id(), m_thread);
        m_position = units;
        ++m_calls;
        if (units >= m_cancelAt)
            ThrowCancelException();
    }

    // Taken when the watcher is built, so build it on the thread that calls Format.
    const std::thread::id m_thread = std::this_thread::get_id();
    CString m_task;
    FileSize m_position = -1;
    FileSize m_cancelAt = kUnlimitedSize;
    // Atomic because a script reads it on the worker thread while the other thread counts.
    std::atomic<int> m_calls = 0;
};

void Format(CWatcher& watcher, const Script& script, MediaChoice media = MediaChoice::First)
{
    CFormatter(&watcher, [&](std::unique_ptr<os::CFormatLibrary>& library) {
        library = std::make_unique<CScriptedLibrary>(script);
        return os::kSuccess;
    }).Format("a:\\folder", media, "FAT", "LABEL", false, 0);
}

TEST(Formatter, FormatsTheDriveOfThePathWithTheChosenMedia)
{
    for (const auto& [choice, type] : {std::pair(MediaChoice::First, 5), std::pair(MediaChoice::Highest, 8)})
    {
        CWatcher watcher;
        os::FormatRequest seen{};
        const auto script = [&](const os::FormatRequest& request, const os::FormatListener& send) {
            seen = request;
            EXPECT_TRUE(send(FormatEvent::Progress, 100));
            EXPECT_TRUE(send(FormatEvent{14}, 0));
            // Nothing is left to do after the end, so the listener answers false even on success.
            EXPECT_FALSE(send(FormatEvent::Finished, true));
        };
        Format(watcher, script, choice);
        // The request must name the root of the drive; "folder" from the path is dropped.
        EXPECT_EQ(seen.root + seen.fileSystem + seen.label, "a:\\FATLABEL");
        EXPECT_EQ(seen.mediaType, type);
        EXPECT_EQ(watcher.m_position, 100);
        EXPECT_EQ(watcher.m_task, "Formatting a:\\ ended");
    }
}

TEST(Formatter, KeepsCallingTheProgressManagerWhileTheLibraryIsSilent)
{
    CWatcher watcher;
    Format(watcher, [&](const auto&, const auto&) {
        // No event is sent, so the loop ends only if the progress manager is called without one.
        // Otherwise this test would hang.
        while (watcher.m_calls < 3)
            std::this_thread::yield();
    });
}

TEST(Formatter, ACancelStopsTheWorkerAndHidesItsErrors)
{
    CWatcher watcher;
    watcher.m_cancelAt = 40;
    bool ended = false;
    try
    {
        Format(watcher, [&](const auto&, const os::FormatListener& send) {
            // The listener answers true until the cancel at 40 has been noticed. The failure sent
            // afterwards must not replace the cancel.
            while (send(FormatEvent::Progress, 40))
                std::this_thread::yield();
            send(FormatEvent::Finished, false);
            ended = true;
        });
        ADD_FAILURE();
    }
    catch (CCancelException* cancel)
    {
        cancel->Delete();
    }
    // True only if Format waited for the worker before letting the exception out. The script
    // refers to locals of this test, so it must not outlive the call.
    EXPECT_TRUE(ended);
    EXPECT_EQ(watcher.m_task, "Formatting a:\\ ended");
}

TEST(Formatter, TurnsEventsIntoMessages)
{
    const std::pair<int, const char*> cases[] = {
        {3, "The filesystem is incompatible with this disk."},
        {5, "The drive media is not compatible with this device."},
        {6, "You do not have sufficient rights to perform this operation."},
        {7, "The disk is write proctected."},
        {8, "Cannot format this drive.  [Drive busy]"},
        {9, "This disk cannot be quick formatted."},
        {10, "An unexpected I/O error has occurred."},
        {11, "Unable to complete the format."},
        {12, "The supplied volume label is invalid."}};
    for (const auto& test : cases)
    {
        CWatcher watcher;
        const auto script = [&](const auto&, const os::FormatListener& send) {
            // An error event asks the library to stop at once. Its own text must survive the
            // failed Finished that follows.
            EXPECT_FALSE(send(FormatEvent{test.first}, 0));
            send(FormatEvent::Finished, false);
        };
        EXPECT_EQ(FailureOf([&] { Format(watcher, script); }), test.second);
    }
}

TEST(Formatter, ReportsAnIncompleteLibrary)
{
    CWatcher watcher;
    // The factory leaves the library empty, so the error code alone has to lead to the message.
    CFormatter formatter(&watcher, [](auto&) { return os::kErrorProcedureNotFound; });
    EXPECT_EQ(FailureOf([&] { formatter.Format("A:", MediaChoice::First, "FAT", "", false, 0); }),
              "Couldn't get FormatEx procPtr from FMIFS.DLL to format disk.");
}

} // namespace
