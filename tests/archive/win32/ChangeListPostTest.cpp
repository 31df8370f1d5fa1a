/*
 * Sets two change lists to post WM_APP to this thread after a delay, drops one of them at once,
 * and checks in a message loop which one reports and when.
 */
#include "platform/os/win32/Win32.h"
#include "tests/archive/PlainArchiver.h"

using ChangeListPosts = PlainArchiveTest;

TEST_F(ChangeListPosts, ALoneChangeIsPostedAfterTheDelayAndNothingForAListThatIsGone)
{
    CRefPtr<CFSChangeList> gone = archive->CreateChangeList();
    const CRefPtr<CFSChangeList> list = archive->CreateChangeList();
    // Without a window, the messages go to this thread.
    gone->SetNotifyTarget(NotifyMode::PostToWindow, nullptr, WM_APP, 50);
    list->SetNotifyTarget(NotifyMode::PostToWindow, nullptr, WM_APP, 100);
    // Taken before the change, so the measured time cannot come out shorter than the delay.
    const DWORD start = GetTickCount();
    archive->CreateChild("f");
    // A message from this list would arrive after about 50 ms and fail both checks below.
    gone = nullptr;

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) && message.message != WM_APP)
        DispatchMessageA(&message);
    EXPECT_GE(GetTickCount() - start, 100u);
    EXPECT_EQ(message.lParam, reinterpret_cast<LPARAM>(list.Get()));
    EXPECT_TRUE(list->TakeChanges()->Next());
}
