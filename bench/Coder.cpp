/*
 * Wraps our filters, zlib, libdeflate and command line tools as Coders that all take the packed or
 * plain input, write to a CSink and answer processor seconds. Our filters run in a chain over a
 * CMemoryStream, which reads from the input or writes to the sink. Libraries work in this process,
 * with Pump moving the output of those that stream, while a Tool passes its data through the files
 * "in" and "out" of the current folder. Wrappers and unwrappers add or remove the container around
 * the raw coded data, outside the measured time.
 */
#include "bench/Coder.h"

#include "bench/Host.h"
#include "bench/Measure.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/FilterManager.h"
#include "framework/utilities/ByteOrder.h"

#define ZLIB_CONST
#include <libdeflate.h>
#include <memory>
#include <zlib.h>

namespace
{

// For zlib a negative value means raw deflate without header or checksum, here with a 32K window.
// ZIP members and libdeflate's deflate calls use the same bare form.
constexpr int kRawDeflateWindow = -15;
constexpr int kZlibMemoryLevel = 8;

const BYTE* AsBytes(std::string_view text)
{
    return reinterpret_cast<const BYTE*>(text.data());
}

// The base stream of our chains.
class CMemoryStream : public CIOStream
{
public:
    // Only a view is kept, so the input must outlive the stream.
    explicit CMemoryStream(std::string_view input) : CIOStream(kModeRead), m_input(input) {}
    explicit CMemoryStream(CSink& sink) : CIOStream(kModeWrite), m_sink(&sink) {}

protected:
    int DeviceRead(BYTE* buffer, int length, int) override
    {
        const std::size_t count = m_input.copy(reinterpret_cast<char*>(buffer), length);
        m_input.remove_prefix(count);
        return static_cast<int>(count);
    }
    bool IsDeviceAtEnd() const override { return m_input.empty(); }
    void DeviceWrite(const BYTE* data, int length) override { m_sink->Write(data, length); }

private:
    std::string_view m_input;
    CSink* m_sink = nullptr;
};

// The base stream's mode decides the direction: one for reading gives a chain that decodes, one
// for writing a chain that encodes.
CRefPtr<CFilterManager> MakeChain(const CRuntimeClass* filterClass, int level, CIOStream* base,
                                  FileSize plainSize)
{
    const CRefPtr<CFilter> filter = CreateObjectAs<CFilter>(filterClass);
    filter->Open(nullptr, level, base->GetMode());
    // Some formats have no mark at their end.
    filter->SetLength(plainSize);
    const auto chain = MakeRef<CFilterManager>(base->GetMode());
    chain->SetBaseStream(base);
    chain->AddFilter(filter);
    chain->Link();
    return chain;
}

void ForEachBlock(std::string_view input, const std::function<void(std::string_view)>& action)
{
    for (std::size_t position = 0; position < input.size(); position += kTransferBlockSize)
        action(input.substr(position, kTransferBlockSize));
}

// Hands blocks to the sink for as long as the source fills any, in the size in which a copy moves a file. The
// memory lasts from run to run, as the output of libdeflate does: fresh memory would cost each first touch.
void Pump(CSink& output, const std::function<int(BYTE* block, int size)>& source)
{
    // All callers share this one block, so a source must not call Pump itself, and two threads
    // must not pump at once.
    static std::vector<BYTE> block(kCopyBlockSize);
    while (const int count = source(block.data(), kCopyBlockSize))
        output.Write(block.data(), count);
}

Coder InProcess(const std::string& name, const std::function<void(std::string_view, CSink&)>& code)
{
    return {name, [=](std::string_view input, std::string_view, CSink& output) {
                return MeasureProcessorTime([&] { code(input, output); });
            }};
}

// The whole input is handed over once, and zlib moves next_in and avail_in along between the
// steps. Each step gets an empty block and reports what it filled. After the end of the stream a
// step fills nothing, which ends the loop.
void RunZlib(z_stream& stream, int (*step)(z_streamp, int), int flush, std::string_view input, CSink& output)
{
    stream.next_in = AsBytes(input);
    stream.avail_in = input.size();
    Pump(output, [&](BYTE* block, int size) {
        stream.next_out = block;
        stream.avail_out = size;
        step(&stream, flush);
        return size - stream.avail_out;
    });
}

// Little-endian fields, each a value and its size.
std::string PackFields(std::initializer_list<std::pair<std::size_t, int>> fields)
{
    std::string bytes;
    // The first bytes of the value in memory are its low ones on a little-endian machine, so {10,
    // 2} becomes the bytes 0A 00. Anything above the given size is cut off.
    for (const auto& [value, size] : fields)
        bytes.append(reinterpret_cast<const char*>(&value), size);
    return bytes;
}

} // namespace

CSink::CSink(bool keep) : m_keep(keep), m_memoryBefore(GetHeapInUse()) {}

void CSink::Write(const void* data, std::size_t size)
{
    // Returning here also spares a timed run the questions about the heap.
    if (!m_keep)
    {
        m_bytes.assign(static_cast<const char*>(data), size);
        return;
    }
    const std::size_t before = GetHeapInUse();
    // The smaller of the two is subtracted, so a heap that has shrunk below the baseline counts as
    // 0 and does not wrap around.
    m_peakMemory = std::max(m_peakMemory, before - std::min(before, m_memoryBefore));
    m_bytes.append(static_cast<const char*>(data), size);
    // What the kept output itself takes moves into the baseline, so that it does not count as the
    // coder's memory. From a baseline of 100 with 160 in use the peak is 60; if the append then
    // takes 30, the baseline becomes 130, and 190 in use is still 60.
    m_memoryBefore += GetHeapInUse() - before;
}

Coder OurEncoder(const CRuntimeClass* filterClass, int level)
{
    return InProcess("ours", [=](std::string_view input, CSink& output) {
        // The chain is made anew in each run, so setting it up and finishing it are part of the
        // time.
        const auto chain = MakeChain(filterClass, level, MakeRef<CMemoryStream>(output), input.size());
        ForEachBlock(input, [&](std::string_view block) { chain->Write(block.data(), block.size()); });
        chain->CloseAndFinish();
    });
}

Coder OurDecoder(const CRuntimeClass* filterClass)
{
    return {"ours", [=](std::string_view input, std::string_view plain, CSink& output) {
                return MeasureProcessorTime([&] {
                    const auto chain = MakeChain(filterClass, 0, MakeRef<CMemoryStream>(input), plain.size());
                    Pump(output, [&](BYTE* block, int size) { return chain->Read(block, size); });
                    chain->CloseAndFinish();
                });
            }};
}

Coder OurCRC32()
{
    return InProcess("ours", [](std::string_view input, CSink& output) {
        CCRC32SwappedFilter crc(kCRC32SwappedPolynomial, kCRC32Initial);
        ForEachBlock(input, [&](std::string_view block) { crc.Update(AsBytes(block), block.size()); });
        // zlib's crc32 does this inversion itself. Here it must be done by hand for the four bytes
        // to equal those of ZlibCRC32, with which they are compared.
        const std::uint32_t value = ~crc.GetCRC();
        output.Write(&value, sizeof value);
    });
}

Coder ZlibDeflate(int level)
{
    return InProcess("zlib -" + std::to_string(level), [=](std::string_view input, CSink& output) {
        z_stream stream = {};
        deflateInit2(&stream, level, Z_DEFLATED, kRawDeflateWindow, kZlibMemoryLevel, Z_DEFAULT_STRATEGY);
        RunZlib(stream, deflate, Z_FINISH, input, output);
        deflateEnd(&stream);
    });
}

Coder ZlibInflate()
{
    return InProcess("zlib", [](std::string_view input, CSink& output) {
        z_stream stream = {};
        inflateInit2(&stream, kRawDeflateWindow);
        RunZlib(stream, inflate, Z_NO_FLUSH, input, output);
        inflateEnd(&stream);
    });
}

Coder ZlibCRC32()
{
    return InProcess("zlib", [](std::string_view input, CSink& output) {
        std::uint32_t value = 0;
        ForEachBlock(input,
                     [&](std::string_view block) { value = crc32(value, AsBytes(block), block.size()); });
        output.Write(&value, sizeof value);
    });
}

Coder PlainCopy()
{
    return InProcess("memcpy", [](std::string_view input, CSink& output) {
        Pump(output, [&](BYTE* block, int size) {
            const std::size_t count = input.copy(reinterpret_cast<char*>(block), size);
            input.remove_prefix(count);
            return count;
        });
    });
}

// Its buffers last from run to run, as a program would keep them: fresh memory costs each first touch, which
// under Wine is more than the work itself.
Coder LibdeflateCompress(int level)
{
    // The pointer lets all copies of this coder share one buffer, and a later run finds it already
    // large enough.
    const auto packed = std::make_shared<std::string>();
    return InProcess("libdeflate -" + std::to_string(level), [=](std::string_view input, CSink& output) {
        libdeflate_compressor* const compressor = libdeflate_alloc_compressor(level);
        packed->resize(libdeflate_deflate_compress_bound(compressor, input.size()));
        const std::size_t size = libdeflate_deflate_compress(compressor, input.data(), input.size(),
                                                             packed->data(), packed->size());
        libdeflate_free_compressor(compressor);
        output.Write(packed->data(), size);
    });
}

// It needs the whole output at once, so it is given the plain size.
Coder LibdeflateDecompress()
{
    const auto unpacked = std::make_shared<std::string>();
    return {"libdeflate", [=](std::string_view input, std::string_view plain, CSink& output) {
                // This stays outside the measured part, so the growth of the buffer is not
                // counted.
                unpacked->resize(plain.size());
                return MeasureProcessorTime([&] {
                    libdeflate_decompressor* const decompressor = libdeflate_alloc_decompressor();
                    // A failure leaves the output empty, which the comparison with the plain data
                    // then finds.
                    std::size_t size = 0;
                    if (libdeflate_deflate_decompress(decompressor, input.data(), input.size(),
                                                      unpacked->data(), unpacked->size(),
                                                      &size) != LIBDEFLATE_SUCCESS)
                        size = 0;
                    libdeflate_free_decompressor(decompressor);
                    output.Write(unpacked->data(), size);
                });
            }};
}

Coder Tool(const std::string& name, const std::string& command, const Wrapper& wrap, const Unwrapper& unwrap)
{
    // An empty coder tests as false, by which GetCodecs recognizes and removes it.
    if (!CanRunTools())
        return {};
    return {name, [=](std::string_view input, std::string_view plain, CSink& output) {
                WriteWholeFile("in", wrap ? wrap(input, plain) : input);
                // The redirection binds to the last command only, so a command that cleans up
                // after its output needs braces. Without them, "cat x.lzh; rm -f x.lzh" would send
                // just the output of rm to the file. Writing "in" and reading "out" are not
                // measured.
                const double seconds = MeasureProcessorTime([&] { RunShell(command + " > out"); });
                const std::string written = ReadWholeFile("out");
                const std::string result = unwrap ? unwrap(written) : written;
                output.Write(result.data(), result.size());
                return seconds;
            }};
}

Wrapper InZipArchive(int method)
{
    return [=](std::string_view packed, std::string_view plain) {
        const std::size_t crc = crc32(0, AsBytes(plain), plain.size());
        // These 26 bytes are the same in the local header and in the directory: version, flags,
        // method, time and date, CRC, both sizes, and the last field, which covers a name length
        // of 1 and an extra length of 0. For method 6, flags of 0 mean a 4K dictionary and two
        // trees, as CImploder writes them.
        const std::string details = PackFields(
            {{10, 2}, {0, 2}, {method, 2}, {0, 4}, {crc, 4}, {packed.size(), 4}, {plain.size(), 4}, {1, 4}});
        const std::string entry = "PK\3\4" + details + "x" + std::string(packed);
        // The 14 zero bytes also hold the offset of the local header, which is right because the
        // entry comes first.
        const std::string directory =
            "PK\1\2" + PackFields({{10, 2}}) + details + std::string(14, '\0') + "x";
        return entry + directory + "PK\5\6" +
               PackFields({{0, 4}, {1, 2}, {1, 2}, {directory.size(), 4}, {entry.size(), 4}, {0, 2}});
    };
}

std::string FromZipArchive(std::string_view archive)
{
    // The central directory has the sizes even where the local header defers them.
    const std::size_t directory = archive.find("PK\1\2");
    // The length test keeps the reads at offsets 26 and 28 inside the archive.
    if (directory == std::string_view::npos || archive.size() < 30)
        throw std::runtime_error("A tool wrote no ZIP archive");
    const auto field = [&](std::size_t offset, int size) {
        std::uint32_t value = 0;
        archive.copy(reinterpret_cast<char*>(&value), size, offset);
        return value;
    };
    // The data follows the fixed 30 bytes, the name and the extra field of the local header. With
    // the name "in" and no extra field it starts at 32.
    const std::size_t start = 30 + field(26, 2) + field(28, 2);
    return std::string(archive.substr(start, field(directory + 20, 4)));
}
