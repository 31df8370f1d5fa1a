/*
 * Serves the native build, where scripts run directly. StartScript waits here for the script to
 * end, so its results are there on return.
 */
#include "tests/support/Host.h"

#include <cstdlib>
#include <stdexcept>

namespace host
{

bool IsUnderWine()
{
    return false;
}

void ReportCrashes()
{
    // The sanitizers see to it.
}

void StartScript(const std::string& unixPath)
{
    if (std::system(("/bin/bash '" + unixPath + "'").c_str()) != 0)
        throw std::runtime_error("Cannot run " + unixPath);
}

void SetEnvironment(const char* name, const char* value)
{
    setenv(name, value, true);
}

} // namespace host
