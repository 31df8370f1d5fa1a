/*
 * Wraps one libbz2 stream, keeping the library's types out of the header and translating its
 * return codes into Result. A caller makes a compressor or decompressor, sets input and output,
 * and steps it, asking after each step how much of both is left.
 */
#include "codecs/bzip2/BZipLibrary.h"

#include <bzlib.h>

#include <new>

namespace
{

// The sort's fall-back for repetitive blocks gives the same result; 0 takes the library's choice.
constexpr int kWorkFactor = 0;

// Progress codes all become Ok, so only the end of the stream and failures stand out. Misuse, such
// as calls out of order, ends up as Failed.
CBZipLibraryStream::Result Translate(int result)
{
    switch (result)
    {
    case BZ_OK:
    case BZ_RUN_OK:
    case BZ_FLUSH_OK:
    case BZ_FINISH_OK:
        return CBZipLibraryStream::Result::Ok;
    case BZ_STREAM_END:
        return CBZipLibraryStream::Result::StreamEnd;
    case BZ_DATA_ERROR:
    case BZ_DATA_ERROR_MAGIC:
        return CBZipLibraryStream::Result::DataError;
    case BZ_UNEXPECTED_EOF:
        return CBZipLibraryStream::Result::UnexpectedEnd;
    case BZ_MEM_ERROR:
        return CBZipLibraryStream::Result::OutOfMemory;
    default:
        return CBZipLibraryStream::Result::Failed;
    }
}

} // namespace

// Lives on the heap and stays there: libbz2 keeps a pointer back to its bz_stream and refuses
// calls through a moved one.
struct CBZipLibraryStream::State
{
    bz_stream stream = {};
    bool compressing = false;
};

CBZipLibraryStream::CBZipLibraryStream(std::unique_ptr<State> state) : m_state(std::move(state)) {}

CBZipLibraryStream::~CBZipLibraryStream()
{
    // Each kind of stream has its own release function, so the flag must match the init call that
    // was made.
    if (m_state->compressing)
        BZ2_bzCompressEnd(&m_state->stream);
    else
        BZ2_bzDecompressEnd(&m_state->stream);
}

std::unique_ptr<CBZipLibraryStream> CBZipLibraryStream::NewCompressor(int blockSize)
{
    auto state = std::make_unique<State>();
    state->compressing = true;
    // On failure no wrapper exists yet, so the destructor does not run on a stream that was never
    // set up.
    if (BZ2_bzCompressInit(&state->stream, blockSize, 0, kWorkFactor) != BZ_OK)
        throw std::bad_alloc();
    // The constructor is private, which puts it out of reach of make_unique.
    return std::unique_ptr<CBZipLibraryStream>(new CBZipLibraryStream(std::move(state)));
}

std::unique_ptr<CBZipLibraryStream> CBZipLibraryStream::NewDecompressor()
{
    auto state = std::make_unique<State>();
    if (BZ2_bzDecompressInit(&state->stream, 0, 0) != BZ_OK)
        throw std::bad_alloc();
    return std::unique_ptr<CBZipLibraryStream>(new CBZipLibraryStream(std::move(state)));
}

// Nothing is copied: the memory must stay valid until the library has used it. The cast only suits
// the field's type, as the library does not write there.
void CBZipLibraryStream::SetInput(const char* data, unsigned size)
{
    m_state->stream.next_in = const_cast<char*>(data);
    m_state->stream.avail_in = size;
}

unsigned CBZipLibraryStream::GetInputLeft() const
{
    return m_state->stream.avail_in;
}

// After StreamEnd this points at the first byte behind the stream.
const char* CBZipLibraryStream::GetInputPointer() const
{
    return m_state->stream.next_in;
}

void CBZipLibraryStream::SetOutput(char* data, unsigned size)
{
    m_state->stream.next_out = data;
    m_state->stream.avail_out = size;
}

unsigned CBZipLibraryStream::GetOutputLeft() const
{
    return m_state->stream.avail_out;
}

// Once finish has been passed, repeat it without new input until StreamEnd.
CBZipLibraryStream::Result CBZipLibraryStream::Compress(bool finish)
{
    return Translate(BZ2_bzCompress(&m_state->stream, finish ? BZ_FINISH : BZ_RUN));
}

// Running out of input gives Ok, not an error, so the caller has to notice a truncated stream.
CBZipLibraryStream::Result CBZipLibraryStream::Decompress()
{
    return Translate(BZ2_bzDecompress(&m_state->stream));
}
