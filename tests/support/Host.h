#pragma once

#include <string>

// What the tests need from the Linux machine they run on, natively or through Wine.
namespace host
{

// Everything is several times slower there.
bool IsUnderWine();

// Makes a crash end the program at once, with a message.
void ReportCrashes();

// Starts bash on a script. Wine cannot wait for a Unix program, so the script may still be running.
void StartScript(const std::string& unixPath);

void SetEnvironment(const char* name, const char* value);

} // namespace host
