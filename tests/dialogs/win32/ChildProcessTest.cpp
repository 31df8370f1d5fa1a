#include "dialogs/shell/ChildException.h"
#include "dialogs/shell/ChildProcess.h"
#include "framework/progress/ProgressManager.h"
#include "platform/os/win32/Win32.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

namespace
{

// TMP names a folder of the test's own while the runner works, and the process stands in another: neither may
// keep a capture file.
class ChildProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        char old[MAX_PATH] = {};
        m_hadTmp = GetEnvironmentVariableA("TMP", old, sizeof old) != 0;
        m_oldTmp = old;
        SetEnvironmentVariableA("TMP", temp.Path());
        GetCurrentDirectoryA(sizeof m_oldCurrent, m_oldCurrent);
        SetCurrentDirectoryA(current.Path());
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_oldCurrent);
        SetEnvironmentVariableA("TMP", m_hadTmp ? m_oldTmp.GetString() : nullptr);
    }

    void ExpectNoCaptureFile() const
    {
        EXPECT_EQ(temp.List(), std::vector<std::string>{});
        EXPECT_EQ(current.List(), std::vector<std::string>{});
    }

    std::string Output(const CChildProcess& child) const
    {
        return {reinterpret_cast<const char*>(child.GetOutput()), static_cast<std::size_t>(child.GetOutputLength())};
    }

    CTestRegistry registry;
    CTestDirectory temp;
    CTestDirectory work;
    CTestDirectory current;

private:
    char m_oldCurrent[MAX_PATH] = {};
    bool m_hadTmp = false;
    CString m_oldTmp;
};

TEST_F(ChildProcess, KeepsWhatTheProgramWritesAndItsExitCode)
{
    const struct
    {
        const char* command;
        bool result;
        std::string output;
    } cases[] = {
        {"cmd.exe /c echo scanned: no virus", true, "scanned: no virus\r\n"},
        {"cmd.exe /c exit 0", true, ""},
        {"cmd.exe /c \"echo infected& exit 3\"", false, "infected\r\n"},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.command);
        CChildProcess child;
        EXPECT_EQ(child.Run(testCase.command, work.Path()), testCase.result);
        EXPECT_EQ(Output(child), testCase.output);
        ExpectNoCaptureFile();
    }
}

TEST_F(ChildProcess, RunsInTheFolderItIsGivenAndASecondRunReplacesTheOutput)
{
    work.Write("here.txt", "");
    CChildProcess child;
    child.SetMinimized();
    EXPECT_TRUE(child.Run("cmd.exe /c dir /b", work.Path()));
    EXPECT_EQ(Output(child), "here.txt\r\n");
    EXPECT_TRUE(child.Run("cmd.exe /c echo two", work.Path()));
    EXPECT_EQ(Output(child), "two\r\n");
    // Nothing was written where the process happened to be.
    EXPECT_EQ(work.List(), std::vector<std::string>{"here.txt"});
}

TEST_F(ChildProcess, AProgramThatCannotStartLeavesNoFileBehind)
{
    CChildProcess child;
    try
    {
        child.Run(work.Path("missing.exe"), work.Path());
        ADD_FAILURE() << "no exception";
    }
    catch (CChildException* exception)
    {
        EXPECT_EQ(exception->GetCode(), CChildException::kCreateProcess);
        EXPECT_EQ(exception->Describe(), "Create process failed");
        exception->Delete();
    }
    ExpectNoCaptureFile();
    EXPECT_EQ(work.List(), std::vector<std::string>{});
}

TEST(ChildExceptions, EveryCodeHasItsText)
{
    const char* const texts[] = {"Stdout pipe creation failed", "Redirecting STDOUT failed",
                                 "Stdin pipe creation failed",  "Redirecting Stdin failed",
                                 "DuplicateHandle failed",      "Create process failed",
                                 "Re-redirecting Stdin failed", "Re-redirecting Stdout failed",
                                 "Closing handle failed"};
    for (int code = 1; code <= 9; ++code)
    {
        CString text;
        EXPECT_TRUE(CChildException(code).GetMessageText(text));
        EXPECT_EQ(text, texts[code - 1]);
    }
    CString text;
    EXPECT_FALSE(CChildException(10).GetMessageText(text));
    EXPECT_FALSE(CChildException(0).GetMessageText(text));
}

int g_ticks = 0;

void CALLBACK CountTick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_ticks;
}

// The user presses Cancel once the wait has gone on for a while; meanwhile the window's messages arrive.
class CCancellingProgress : public CProgressManager
{
public:
    void Advance(FileSize) override
    {
        if (++m_polls == 5)
            ThrowCancelException();
    }
    int m_polls = 0;
};

TEST_F(ChildProcess, TheWaitHandlesMessagesAndCanBeCancelled)
{
    // A window of this thread that counts its timer ticks while the program runs.
    g_ticks = 0;
    const HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, 1, 20, &CountTick);

    CChildProcess child;
    CCancellingProgress progress;
    const DWORD start = GetTickCount();
    bool cancelled = false;
    try
    {
        child.Run("cmd.exe /c \"for /l %i in (1,1,100000000) do @rem\"", work.Path(), &progress);
    }
    catch (CTessaryException* exception)
    {
        cancelled = exception->IsCancel();
        exception->Delete();
    }
    KillTimer(window, 1);
    DestroyWindow(window);
    EXPECT_TRUE(cancelled);
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_GT(g_ticks, 0);
    ExpectNoCaptureFile();
}

} // namespace
