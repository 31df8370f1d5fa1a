#pragma once

#include <string>
#include <vector>

// An input that once made something go wrong: a file of tests/hostile/corpus/.
struct RegressionCase
{
    std::string name;
    std::string target;
    // Empty for an input that is sound.
    std::string error;
    std::string input;
};

std::vector<RegressionCase> LoadRegressionCorpus();
