#include "tests/support/Host.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    host::ReportCrashes();

    // The native build finds its drives there, also when no script started it.
    host::SetEnvironment("WINEPREFIX", SourcePath("build/wine").c_str());

    // Test programs run side by side.
    const CTestDirectory temporary;
    host::SetEnvironment("TMP", temporary.Path());
    host::SetEnvironment("TEMP", temporary.Path());
    host::SetEnvironment("QUORLEN32_REGISTRY", temporary.UnixPath("registry").c_str());
    const CTestRegistry registry;

    return RUN_ALL_TESTS();
}
