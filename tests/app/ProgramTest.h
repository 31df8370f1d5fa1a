#pragma once

#include "platform/os/Registry.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>

struct ProgramResult
{
    int status;
    std::string output;

    bool Says(const std::string& text) const { return output.find(text) != std::string::npos; }
};

// Starts the built program in a scratch folder, with its default settings. The test program's own check at
// its end finds the temporary files that these runs leave behind, because they inherit its "TMP".
class CProgramTest : public testing::Test
{
protected:
    CProgramTest();
    ~CProgramTest() override;

    // The folder is relative to the scratch folder, and is made when missing.
    ProgramResult Run(const std::string& arguments, const std::string& folder = "");
    // Runs "/term ARGUMENTS" and expects the exit code.
    ProgramResult Term(int status, const std::string& arguments, const std::string& folder = "");

    // Until the end of the test. Nothing removes the value.
    void SetSetting(const char* name, const std::optional<os::RegistryValue>& value);
    // "ShowTips": 0 at every start, 1 unless an archive is opened, 2 never (the tests' choice).
    void SetShowTips(std::uint32_t value);

    // Fails unless the two folders hold the same names and bytes.
    void ExpectSameTrees(const std::string& first, const std::string& second);

    CTestDirectory m_directory;

private:
    CTestDirectory m_outputs;
    os::KeyHandle m_settings;
    // The tip of the day would wait for somebody to close it, so it stays away unless a test asks for it.
    os::KeyHandle m_tips;
    std::optional<os::RegistryValue> m_savedShowTips;
    std::map<std::string, std::optional<os::RegistryValue>> m_savedSettings;
};
