#pragma once

#include <optional>
#include <string>
#include <string_view>

// A file in memory that has a path.
class CMemoryFile
{
public:
    explicit CMemoryFile(std::string_view bytes = {});
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;
    ~CMemoryFile();

    std::string Path() const;
    std::string Read() const;

private:
    int m_descriptor;
};

struct InflateOutcome
{
    int result;
    std::string output;
};

// Runs the stubs' decoder on a raw Deflate stream. Aborts when it leaves a table behind.
InflateOutcome InflateWithStub(std::string_view stream);

// Nothing when zlib refuses the stream.
std::optional<std::string> InflateWithZlib(std::string_view stream);
