#pragma once

#include "platform/Object.h"

#include <functional>
#include <string>
#include <string_view>

// Where a coder's output goes. A timed run copies each piece, as a file would, but does not keep it.
class CSink
{
public:
    explicit CSink(bool keep);

    void Write(const void* data, std::size_t size);

    std::string TakeBytes() { return std::move(m_bytes); }
    // The most heap that was in use at any write, above what was before. Only a sink that keeps has it.
    std::size_t GetPeakMemory() const { return m_peakMemory; }

private:
    bool m_keep;
    std::string m_bytes;
    std::size_t m_memoryBefore;
    std::size_t m_peakMemory = 0;
};

// One direction of one implementation of a codec.
struct Coder
{
    std::string name;
    // Answers the processor seconds that it took. The plain data is at hand for those that need its size or
    // CRC.
    std::function<double(std::string_view input, std::string_view plain, CSink& output)> run;

    explicit operator bool() const { return run != nullptr; }
};

// Ours, in a filter chain with transfers of the size that the program uses.
Coder OurEncoder(const CRuntimeClass* filterClass, int level = 0);
Coder OurDecoder(const CRuntimeClass* filterClass);
Coder OurCRC32();

// The references in this process.
Coder ZlibDeflate(int level);
Coder ZlibInflate();
Coder ZlibCRC32();
Coder PlainCopy();
Coder LibdeflateCompress(int level);
Coder LibdeflateDecompress();

// Puts raw coded data into the container that a tool expects.
using Wrapper = std::function<std::string(std::string_view packed, std::string_view plain)>;
// Takes the coded data out of the container that a tool writes.
using Unwrapper = std::function<std::string(std::string_view written)>;
// A reference in a process of its own: a shell command that reads the file "in" and writes standard output.
Coder Tool(const std::string& name, const std::string& command, const Wrapper& wrap = {},
           const Unwrapper& unwrap = {});
Wrapper InZipArchive(int method);
// The data of the only member.
std::string FromZipArchive(std::string_view archive);
