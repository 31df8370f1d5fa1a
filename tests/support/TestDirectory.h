#pragma once

#include "platform/String.h"

#include <string>
#include <string_view>
#include <vector>

enum class Drive
{
    Fixed,
    Removable // A:
};

struct ToolResult
{
    int status;
    std::string output; // standard output and standard error
};

// A scratch folder of its own, removed with all it holds, that both our code and Linux's tools can reach.
// Relative paths are in the ANSI code page, with '/' between the names. What cannot be done throws, which
// fails the test.
class CTestDirectory
{
public:
    explicit CTestDirectory(Drive drive = Drive::Fixed);
    CTestDirectory(const CTestDirectory&) = delete;
    CTestDirectory& operator=(const CTestDirectory&) = delete;
    ~CTestDirectory();

    CString Path(const std::string& relative = "") const;
    // In UTF-8.
    std::string UnixPath(const std::string& relative = "") const;

    // Creates the folders on the way. A path that ends with '/' makes only those.
    void Write(const std::string& relative, std::string_view bytes) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    // Everything below a folder, relative to it and sorted; folders end with '/'.
    std::vector<std::string> List(const std::string& relative = "") const;

    // Runs a command line (UTF-8) with Linux's bash in this folder, in the locale C.UTF-8.
    ToolResult Run(const std::string& shellCommand) const;
    // The output of a command that has to succeed.
    std::string MustRun(const std::string& shellCommand) const;

private:
    CString m_path;
    std::string m_unixPath;
};
