#include "framework/errors/TessaryException.h"
#include "tests/support/Host.h"
#include "tests/support/TestData.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace
{

// GoogleTest knows our exceptions only as "unknown", but reports them while they are still being handled.
class CExceptionDescriber : public testing::EmptyTestEventListener
{
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!std::current_exception() || !std::string_view(result.summary()).starts_with("Unknown C++"))
            return;
        try
        {
            throw;
        }
        catch (CTessaryException* exception)
        {
            const CExceptionPtr owner(exception);
            std::printf("%s: %s\n", exception->GetRuntimeClass()->m_lpszClassName,
                        exception->Describe().GetString());
        }
        catch (...)
        {
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new CExceptionDescriber);
    host::ReportCrashes();

    // The native build finds its drives there, also when no script started it.
    host::SetEnvironment("WINEPREFIX", SourcePath("build/wine").c_str());

    CTestEnvironment environment;
    const int result = RUN_ALL_TESTS();
    environment.StopEngine();

    // Whatever the tests did, the engine leaves none of its temporary files behind.
    const std::string leftovers = environment.GetTemporaryFolder().MustRun("find . -iname 'P[FD]*.TMP'");
    if (!leftovers.empty())
        std::printf("Temporary files were left behind:\n%s", leftovers.c_str());
    return result != 0 || !leftovers.empty();
}
