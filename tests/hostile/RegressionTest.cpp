#include "archive/formats/tar/TarArchiver.h"
#include "tests/hostile/harness/RegressionCorpus.h"
#include "tests/hostile/harness/Targets.h"

#include <gtest/gtest.h>

TEST(Regression, EveryInputOfTheCorpusEndsAsExpected)
{
    for (const RegressionCase& known : LoadRegressionCorpus())
    {
        SCOPED_TRACE(known.name);
        EXPECT_EQ(ExerciseTarget(known.target, known.input), known.error);
    }
}

// Links and sparse files let a small tar stand for terabytes, which take long even to count.
TEST(Regression, MeasuringASaveCanBeCancelled)
{
    const auto archive = MakeRef<CTarArchiver>();
    for (int i = 0; i < 200; ++i)
        archive->CreateEntryForPath(FormatText("%d", i));

    CBoundedProgress progress;
    CDocumentOptionMap options;
    progress.Attempt([&] { archive->ComputeArchiveSize("a.tar", &progress, options); });
    EXPECT_TRUE(progress.HasCancelled());
}
