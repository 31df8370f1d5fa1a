#include "framework/errors/TessaryException.h"
#include "platform/ScopeExit.h"
#include "tests/support/Failures.h"

#include <gtest/gtest.h>

// Not in the native build, where the sanitizer ends a program that asks for too much.
TEST(OutOfMemory, SurfacesAsOurOwnException)
{
    const CScopeExit restore([old = std::get_new_handler()] { std::set_new_handler(old); });
    InstallMemoryHandler();
    const auto allocate = [] { ::operator delete(::operator new(std::numeric_limits<int>::max())); };
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(FailureOf(allocate), "Insufficient memory to perform operation.");
}
