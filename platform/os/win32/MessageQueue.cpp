#include "platform/os/MessageQueue.h"

#include "platform/os/win32/Win32.h"

#include <map>
#include <utility>

namespace os
{
namespace
{

std::map<UINT_PTR, void (*)()> g_timerCallbacks;
CallbackExceptionReporter g_reporter = nullptr;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) noexcept
{
    // A timer's last message can arrive after it was stopped.
    const auto found = g_timerCallbacks.find(id);
    if (found == g_timerCallbacks.end())
        return;
    try
    {
        found->second();
    }
    catch (...)
    {
        // The system's timer dispatch is no place to unwind through.
        if (g_reporter)
            g_reporter();
    }
}

} // namespace

void SetCallbackExceptionReporter(CallbackExceptionReporter reporter)
{
    g_reporter = reporter;
}

void PostWindowMessage(HWND window, UINT message, void* parameter)
{
    PostMessageA(window, message, 0, reinterpret_cast<LPARAM>(parameter));
}

void CThreadTimer::Start(int milliseconds, void (*callback)())
{
    Stop();
    m_id = SetTimer(nullptr, 0, milliseconds, OnTimer);
    g_timerCallbacks[m_id] = callback;
}

void CThreadTimer::Stop()
{
    if (g_timerCallbacks.erase(m_id))
        KillTimer(nullptr, std::exchange(m_id, 0));
}

} // namespace os
