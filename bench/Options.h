#pragma once

#include <regex>
#include <string>

struct Options
{
    // The folder that make_inputs.py has filled.
    std::string inputs;
    // Quorlen32.exe; empty leaves Wine out.
    std::string program;
    int runs = 5;
    // Selects lines by their first two columns.
    std::regex only{""};

    bool Selects(const std::string& name, const std::string& input) const
    {
        return std::regex_search(name + " " + input, only);
    }
};
