/*
 * Accepts messages, timers and a reporter but does nothing with them.
 */
#include "platform/os/MessageQueue.h"

namespace os
{

void PostWindowMessage(HWND, UINT, void*) {}

void SetCallbackExceptionReporter(CallbackExceptionReporter) {}

void CThreadTimer::Start(int, void (*)()) {}

void CThreadTimer::Stop() {}

} // namespace os
