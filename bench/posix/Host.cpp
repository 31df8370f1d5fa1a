/*
 * Answers the benchmark's questions about the process and its machine from the C library and POSIX
 * calls.
 */
#include "bench/Host.h"

#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

double GetProcessorSeconds()
{
    rusage children;
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](timeval time) { return time.tv_sec + time.tv_usec / 1e6; };
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC + seconds(children.ru_utime) +
           seconds(children.ru_stime);
}

std::size_t GetHeapInUse()
{
    // Large blocks that malloc maps on their own are missing from uordblks, so hblkhd is added.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

bool CanRunTools()
{
    return true;
}

unsigned long GetProcessNumber()
{
    return static_cast<unsigned long>(getpid());
}
