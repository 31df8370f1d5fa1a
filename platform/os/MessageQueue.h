#pragma once

#include "platform/Types.h"

// The message queue of the calling thread. POSIX has none, so there nothing is delivered and no timer fires.
namespace os
{

void PostWindowMessage(HWND window, UINT message, void* parameter);

// Where a timer's function reports an exception it let out; none drops it. The window layer sets it.
using CallbackExceptionReporter = void (*)() noexcept;
void SetCallbackExceptionReporter(CallbackExceptionReporter reporter);

// Calls a function from the thread's message loop, again and again until stopped. An exception the function
// throws goes to the reporter and the timer goes on.
class CThreadTimer
{
public:
    void Start(int milliseconds, void (*callback)());
    void Stop();

private:
    [[maybe_unused]] std::uintptr_t m_id = 0;
};

} // namespace os
