// The stubs' inflate must survive any input, and agree with zlib on every stream that zlib accepts.
#include "sfx/posix/Platform.h"
#include "tests/sfx/harness/InflateHarness.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view stream(reinterpret_cast<const char*>(data), size);
    const InflateOutcome outcome = InflateWithStub(stream);
    const std::optional<std::string> expected = InflateWithZlib(stream);
    if (expected && (outcome.result != INFLATE_OK || outcome.output != *expected))
        std::abort();
    return 0;
}
