/*
 * Loads the corpus by having a shell script split each text file into a folder of a temporary
 * directory: target and error come from header lines, the input from the gzipped base64 after the
 * first blank line.
 */
#include "tests/hostile/harness/RegressionCorpus.h"

#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

std::vector<RegressionCase> LoadRegressionCorpus()
{
    const CTestDirectory directory;
    directory.MustRun("shopt -s nullglob; for path in '" + SourcePath("tests/hostile/corpus") + R"('/*.txt; do
        name=$(basename "$path" .txt) && mkdir $name &&
        sed -n 's/^target: *//p' "$path" | tr -d '\n' >$name/target &&
        sed -n 's/^error: *//p' "$path" | tr -d '\n' >$name/error &&
        sed '1,/^$/d' "$path" | base64 -d | gunzip >$name/input || exit
    done)");

    std::vector<RegressionCase> cases;
    for (const std::string& name : directory.List())
    {
        // A listed name with a slash at its end is a case's folder.
        if (name.ends_with('/'))
            cases.push_back({name.substr(0, name.size() - 1), directory.Read(name + "target"),
                             directory.Read(name + "error"), directory.Read(name + "input")});
    }
    return cases;
}
