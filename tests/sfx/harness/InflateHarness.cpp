/*
 * Feeds one raw Deflate stream to the stub's decoder or to zlib, so that callers can compare the
 * two. The stub works on paths, so its input and output are memory files reached through /proc.
 * Anything that makes a result meaningless aborts the process.
 */
#include "tests/sfx/harness/InflateHarness.h"

#include "sfx/posix/Platform.h"
#include "tests/sfx/harness/ScriptedUser.h"

#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>
#define ZLIB_CONST
#include <zlib.h>

CMemoryFile::CMemoryFile(std::string_view bytes) : m_descriptor(memfd_create("sfx", 0))
{
    if (write(m_descriptor, bytes.data(), bytes.size()) != std::ssize(bytes))
        std::abort();
}

CMemoryFile::~CMemoryFile()
{
    close(m_descriptor);
}

std::string CMemoryFile::Path() const
{
    // Opening this path gives a separate handle with its own position. It works only while
    // m_descriptor is open, so the object must outlive every use of the path.
    return "/proc/self/fd/" + std::to_string(m_descriptor);
}

std::string CMemoryFile::Read() const
{
    std::string bytes(static_cast<std::size_t>(lseek(m_descriptor, 0, SEEK_END)), '\0');
    if (pread(m_descriptor, bytes.data(), bytes.size(), 0) != std::ssize(bytes))
        std::abort();
    return bytes;
}

InflateOutcome InflateWithStub(std::string_view stream)
{
    // The engine's questions and messages go to the current scripted user, so one must exist
    // during the run.
    const CScriptedUser user;
    const CMemoryFile input(stream), output;
    int result = INFLATE_OK;
    const int exitCode = RunAsProgram([&] {
        StartEngine(input.Path().c_str());
        // Counted after StartEngine, so that only blocks left by the decoder make a difference.
        const std::size_t blocks = CountAllocatedBlocks();
        StartInput(static_cast<U32>(stream.size()));
        StartFileOutput(OpenForUpdate(output.Path().c_str()));
        result = InflateStream();
        if (CountAllocatedBlocks() != blocks)
            std::abort();
    });
    // A refused stream shows in the result; an exit code means that the engine stopped before it
    // could report one.
    if (exitCode != 0)
        std::abort();
    return {result, output.Read()};
}

std::optional<std::string> InflateWithZlib(std::string_view stream)
{
    z_stream zlib{};
    inflateInit2(&zlib, -MAX_WBITS);
    zlib.next_in = reinterpret_cast<const Bytef*>(stream.data());
    zlib.avail_in = static_cast<uInt>(stream.size());
    std::string output;
    int status = Z_OK;
    // When the input runs out early, inflate can make no progress and returns Z_BUF_ERROR. That
    // ends the loop and counts as a refusal.
    while (status == Z_OK)
    {
        char block[4096];
        zlib.next_out = reinterpret_cast<Bytef*>(block);
        zlib.avail_out = sizeof block;
        status = inflate(&zlib, Z_NO_FLUSH);
        output.append(block, sizeof block - zlib.avail_out);
    }
    inflateEnd(&zlib);
    return status == Z_STREAM_END ? std::optional(output) : std::nullopt;
}
