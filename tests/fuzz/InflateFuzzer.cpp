/*
 * Decodes arbitrary bytes as deflate data; an ordinary decoding failure is dropped, not reported.
 */
#include "codecs/deflate/Zip8Filter.h"
#include "tests/support/Failures.h"
#include "tests/support/FilterRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size)
{
    FailureOf([&] { Decode(RUNTIME_CLASS(CZip8Filter), {data, size}); });
    return 0;
}
