/*
 * Gives the tests what they need from the operating system: a last report when the process
 * crashes, a way to start a bash script, and environment variables.
 */
#include "tests/support/Host.h"

#include "platform/os/win32/Win32.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace host
{
namespace
{

LONG WINAPI EndAfterCrash(EXCEPTION_POINTERS* exception)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::printf("Crash %08lX at %p in %s\n", exception->ExceptionRecord->ExceptionCode,
                exception->ExceptionRecord->ExceptionAddress, test ? test->name() : "no test");
    // TerminateProcess flushes no stdio buffers, so without this the report could be lost.
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

bool IsUnderWine()
{
    return true;
}

void ReportCrashes()
{
    // The process holds one such filter; a later call replaces this one.
    SetUnhandledExceptionFilter(EndAfterCrash);
}

void StartScript(const std::string& unixPath)
{
    // The quotes keep a path with spaces in one argument.
    std::string commandLine = "/bin/bash \"" + unixPath + '"';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\bash", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        throw std::runtime_error("Cannot run " + unixPath);
}

void SetEnvironment(const char* name, const char* value)
{
    SetEnvironmentVariableA(name, value);
}

} // namespace host
