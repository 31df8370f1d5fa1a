// The libFuzzer entry points of all the engine's targets. The build names one in FUZZ_TARGET.

#include "tests/fuzz/HeaderChecksums.h"
#include "tests/hostile/harness/Targets.h"
#include "tests/support/TestEnvironment.h"

#include <csignal>
#include <sys/time.h>

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

namespace
{

// Processor time, which unlike libFuzzer's own time-out does not depend on the machine's load.
constexpr int kSecondsForOneInput = 5;

void SetTimeLimit(int seconds)
{
    const itimerval limit = {.it_interval = {}, .it_value = {.tv_sec = seconds, .tv_usec = 0}};
    setitimer(ITIMER_VIRTUAL, &limit, nullptr);
}

void OnTimeLimit(int)
{
    std::fputs("The input takes too long.\n", stderr);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static const CTestEnvironment environment;
    std::signal(SIGVTALRM, OnTimeLimit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    SetTimeLimit(kSecondsForOneInput);
    ExerciseTarget(FUZZ_TARGET, {data, size});
    SetTimeLimit(0);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    constexpr unsigned kOneLeftBrokenIn = 16;
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (FUZZ_TARGET == kArchiveTarget && seed % kOneLeftBrokenIn != 0)
        RepairHeaderChecksums({data, size});
    return size;
}
