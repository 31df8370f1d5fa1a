#include "platform/os/MessageQueue.h"

#include "platform/os/win32/Win32.h"

#include <map>
#include <utility>

namespace os
{
namespace
{

std::map<UINT_PTR, void (*)()> g_timerCallbacks;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) noexcept
{
    // A timer's last message can arrive after it was stopped.
    if (const auto found = g_timerCallbacks.find(id); found != g_timerCallbacks.end())
        found->second();
}

} // namespace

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
