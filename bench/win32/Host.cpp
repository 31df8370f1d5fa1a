#include "bench/Host.h"

#include <chrono>
#include <windows.h>

#include <psapi.h>

// Wine counts a process's processor time in ticks of the Linux scheduler, far too coarse for a codec on a
// small input. The codecs run in this one thread, so the clock on the wall stands in for it.
double GetProcessorSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The heap has no cheap count of its own, so this is the committed private memory, which moves with it.
std::size_t GetHeapInUse()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters.PagefileUsage;
}

bool CanRunTools()
{
    return false;
}

unsigned long GetProcessNumber()
{
    return GetCurrentProcessId();
}
