/*
 * Converts between headerless coded data and the whole files of compress, SZDD and bzip2, and runs
 * libbz2 in this process as a coder to compare with. The In functions return closures that put a
 * header in front; the From functions cut it off again. Both libbz2 coders share RunBZip, which
 * steps a stream until it ends and passes the output to a sink.
 */
#include "bench/UnixCompressors.h"

#include "bench/Measure.h"
#include "framework/files/TreeCopier.h"

#include <algorithm>
#include <bzlib.h>
#include <cstdint>
#include <stdexcept>

namespace
{

constexpr std::string_view kCompressMagic = "\x1F\x9D";
constexpr std::string_view kSZDDMagic = "SZDD\x88\xF0\x27\x33";
// Eight bytes of magic, the mode letter, a zero byte and the plain size in four bytes: 8 + 1 + 1 +
// 4 = 14.
constexpr std::size_t kSZDDHeaderSize = 14;
constexpr std::size_t kBZipHeaderSize = 4;
// The largest blocks: the decoder takes every smaller size under this header as well.
constexpr std::string_view kBZipLargestHeader = "BZh9";

// Only the length is checked; the header's contents are dropped unread.
std::string WithoutHeader(std::string_view file, std::size_t headerSize, const char* tool)
{
    if (file.size() < headerSize)
        throw std::runtime_error(std::string(tool) + " wrote no header");
    return std::string(file.substr(headerSize));
}

// The lowest byte comes first: 0x1234 gives 34 12 00 00. Bits above the 32nd are lost.
std::string LittleEndian32(std::size_t value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    return bytes;
}

// Runs a libbz2 stream to its end, in blocks of the program's transfer size. A stream that stops short
// leaves the output short, which the check of the result catches.
template <typename Output>
void RunBZip(bz_stream& stream, int (*step)(bz_stream*), std::string_view input, Output& output)
{
    std::string block(kTransferBlockSize, '\0');
    stream.next_in = const_cast<char*>(input.data());
    stream.avail_in = static_cast<unsigned>(input.size());
    for (;;)
    {
        stream.next_out = block.data();
        stream.avail_out = static_cast<unsigned>(block.size());
        const int result = step(&stream);
        // The library lowers avail_out as it fills the block, so the difference is what this step
        // produced.
        const std::size_t written = block.size() - stream.avail_out;
        output.Write(block.data(), written);
        // BZ_STREAM_END leaves the loop here, as errors do, after the last output has been
        // written.
        if (result != BZ_OK && result != BZ_RUN_OK && result != BZ_FLUSH_OK && result != BZ_FINISH_OK)
            return;
        // A decompressor whose input is cut short keeps returning BZ_OK without output; this stops
        // what would be an endless loop.
        if (written == 0 && stream.avail_in == 0)
            return;
    }
}

// The whole input is set before the first step, so every call can already ask for the finish.
int CompressStep(bz_stream* stream) { return BZ2_bzCompress(stream, BZ_FINISH); }
int DecompressStep(bz_stream* stream) { return BZ2_bzDecompress(stream); }

// Leaves out the header that the library writes first, as our filter does.
class CHeaderSkippingSink
{
public:
    explicit CHeaderSkippingSink(CSink& output) : m_output(output) {}

    void Write(const char* data, std::size_t size)
    {
        // The header may arrive in pieces: after a write of 3 bytes, 1 is left to skip in the
        // next.
        const std::size_t skipped = std::min(size, m_headerLeft);
        m_headerLeft -= skipped;
        m_output.Write(data + skipped, size - skipped);
    }

private:
    CSink& m_output;
    std::size_t m_headerLeft = kBZipHeaderSize;
};

} // namespace

Wrapper InCompressFile()
{
    return [](std::string_view packed, std::string_view) { return std::string(kCompressMagic) + std::string(packed); };
}

std::string FromCompressFile(std::string_view file)
{
    // Only the two magic bytes go. The third byte of the file, which holds the widest code width,
    // stays with the data.
    return WithoutHeader(file, kCompressMagic.size(), "compress");
}

Wrapper InSZDDFile()
{
    return [](std::string_view packed, std::string_view plain) {
        return std::string(kSZDDMagic) + "A" + std::string(1, '\0') + LittleEndian32(plain.size()) +
               std::string(packed);
    };
}

std::string FromSZDDFile(std::string_view file)
{
    return WithoutHeader(file, kSZDDHeaderSize, "mscompress");
}

Wrapper InBZipFile()
{
    return [](std::string_view packed, std::string_view) {
        return std::string(kBZipLargestHeader) + std::string(packed);
    };
}

std::string FromBZipFile(std::string_view file)
{
    return WithoutHeader(file, kBZipHeaderSize, "bzip2");
}

Coder Libbz2Compress(int blockSize)
{
    return {"libbz2 -" + std::to_string(blockSize), [=](std::string_view input, std::string_view, CSink& output) {
                // Setting up and tearing down the library's state counts towards the time.
                return MeasureProcessorTime([&] {
                    bz_stream stream = {};
                    BZ2_bzCompressInit(&stream, blockSize, 0, 0);
                    // A new sink for each call, since its count of header bytes left runs down
                    // only once.
                    CHeaderSkippingSink headerless(output);
                    RunBZip(stream, CompressStep, input, headerless);
                    BZ2_bzCompressEnd(&stream);
                });
            }};
}

Coder Libbz2Decompress()
{
    return {"libbz2", [](std::string_view input, std::string_view, CSink& output) {
                // Joined before the clock starts, so that the copy is not charged to the library.
                const std::string file = InBZipFile()(input, {});
                return MeasureProcessorTime([&] {
                    bz_stream stream = {};
                    BZ2_bzDecompressInit(&stream, 0, 0);
                    RunBZip(stream, DecompressStep, file, output);
                    BZ2_bzDecompressEnd(&stream);
                });
            }};
}
