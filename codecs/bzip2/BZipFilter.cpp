/*
 * Feeds an entry's data through a bzip2 library stream while keeping the four header bytes out of
 * the stored data. Open chooses the block size and creates the compressor or decompressor. Writes
 * push plain bytes through Compress, and OnCloseWrite flushes what the library still holds. Reads
 * refill the input when it runs dry and go on from one stream to the next. The one buffer,
 * m_buffer, takes the library's output when writing and holds its input when reading.
 */
#include "codecs/bzip2/BZipFilter.h"

#include "framework/errors/ArchiverException.h"
#include "framework/filters/EntryOptions.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBZipFilter, CFilter)
IMPLEMENT_DYNCREATE(CBZipRLEFilter, CFilter)

namespace
{

constexpr int kBufferSize = 0x10000;
constexpr int kLargestBlockSize = 9;

using Result = CBZipLibraryStream::Result;

} // namespace

void CBZipFilter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CFilter::Open(entry, level, mode);
    m_ended = false;
    m_buffer.assign(kBufferSize, 0);

    // The cast gives null for no entry, or one without options; the default block sizes then
    // apply.
    auto* member = dynamic_cast<CEntryOptions*>(entry);
    const bool hasOption = member && member->HasOption(kBZipBlockSizeOption);
    const int stored = hasOption ? member->GetIntOption(kBZipBlockSizeOption) : 0;
    const bool valid = stored >= 1 && stored <= kLargestBlockSize;
    if (IsWritable())
    {
        m_blockSize = valid ? stored : 1;
        // Records the size chosen here, so that the entry's options name the block size the data
        // was made with.
        if (member && !hasOption)
            member->SetIntOption(kBZipBlockSizeOption, m_blockSize);
        m_library = CBZipLibraryStream::NewCompressor(m_blockSize);
        m_headerLeft = kHeaderSize;
        return;
    }

    // A larger size than the stream's only costs memory.
    m_blockSize = valid ? stored : kLargestBlockSize;
    m_library = CBZipLibraryStream::NewDecompressor();
    // The stored data begins after the header, which the library wants to see.
    const char header[kHeaderSize] = {'B', 'Z', 'h', static_cast<char>('0' + m_blockSize)};
    std::copy_n(header, kHeaderSize, m_buffer.begin());
    // The library gets these four bytes alone at first; FillInput fetches stored data only once
    // they are used up.
    m_library->SetInput(m_buffer.data(), kHeaderSize);
}

// The library reports a failed block or stream CRC as a data error, hence the mapping to
// CrcMismatch. This never returns.
void CBZipFilter::ThrowFor(Result result) const
{
    if (result == Result::OutOfMemory)
        throw std::bad_alloc();
    ThrowArchiverException(result == Result::UnexpectedEnd ? ArchiveError::PrematureEof
                           : result == Result::DataError   ? ArchiveError::CrcMismatch
                                                           : ArchiveError::PackedData,
                           GetEntry());
}

// Compressing

void CBZipFilter::Compress(bool finish)
{
    for (;;)
    {
        // The buffer is emptied on each round, so the library can start again at its beginning.
        m_library->SetOutput(m_buffer.data(), kBufferSize);
        const Result result = m_library->Compress(finish);
        if (result != Result::Ok && result != Result::StreamEnd)
            ThrowFor(result);
        int produced = kBufferSize - static_cast<int>(m_library->GetOutputLeft());
        // The first 4 bytes produced are the header. A first full buffer of 65,536 bytes thus
        // sends on 65,532, and later ones all of theirs.
        const int skipped = std::min(produced, m_headerLeft);
        m_headerLeft -= skipped;
        produced -= skipped;
        if (produced > 0)
            Source().Write(m_buffer.data() + skipped, produced);
        // When finishing, used-up input is not enough: the library may need many rounds to hand
        // over its last block, and only StreamEnd says that it is done.
        if (finish ? result == Result::StreamEnd : m_library->GetInputLeft() == 0)
            return;
    }
}

void CBZipFilter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    // The library keeps a pointer into the caller's data, so Compress must use up all of it before
    // this returns.
    m_library->SetInput(reinterpret_cast<const char*>(data), static_cast<unsigned>(length));
    Compress(false);
    UpdateEntrySize();
}

void CBZipFilter::OnCloseWrite()
{
    CFilter::OnCloseWrite();
    // Clears the pointer left from the last write, so the finish works only on what the library
    // has gathered.
    m_library->SetInput(nullptr, 0);
    Compress(true);
    UpdateEntrySize();
}

// Decompressing

void CBZipFilter::FillInput()
{
    // Unused input lies in m_buffer itself, and reading now would overwrite it.
    if (m_library->GetInputLeft() > 0)
        return;
    m_library->SetInput(m_buffer.data(), static_cast<unsigned>(Source().Read(m_buffer.data(), kBufferSize)));
}

// Tools that compress in parallel write several streams one after the other, which bzip2 unpacks as one.
// Anything else after a stream is ignored, as bzip2 does.
bool CBZipFilter::StartNextStream()
{
    // Copied before the old library object is replaced, because its input pointer and count say
    // where the next stream begins.
    std::vector<char> rest(m_library->GetInputPointer(), m_library->GetInputPointer() + m_library->GetInputLeft());
    // A header can straddle two reads: with 2 bytes left over, up to 2 more are fetched. A source
    // that ends first has no further stream.
    while (rest.size() < kHeaderSize)
    {
        char more[kHeaderSize];
        const int read = Source().Read(more, kHeaderSize - static_cast<int>(rest.size()));
        if (read <= 0)
            return false;
        rest.insert(rest.end(), more, more + read);
    }
    if (rest[0] != 'B' || rest[1] != 'Z' || rest[2] != 'h' || rest[3] < '1' || rest[3] > '9')
        return false;
    // This fits, as the rest is either what was left of one full buffer or just the four header
    // bytes.
    std::copy(rest.begin(), rest.end(), m_buffer.begin());
    m_library = CBZipLibraryStream::NewDecompressor();
    m_library->SetInput(m_buffer.data(), static_cast<unsigned>(rest.size()));
    return true;
}

int CBZipFilter::DeviceRead(BYTE* buffer, int length, int)
{
    length = ClampToLimit(length);
    int count = 0;
    while (count < length && !m_ended)
    {
        FillInput();
        // Taken after the refill, so true means that the source had nothing more to give.
        const bool sourceEnded = m_library->GetInputLeft() == 0;
        m_library->SetOutput(reinterpret_cast<char*>(buffer + count), static_cast<unsigned>(length - count));
        const Result result = m_library->Decompress();
        // The output window always ends at buffer + length, so the space left gives the total
        // count, not just this round's.
        count = length - static_cast<int>(m_library->GetOutputLeft());
        // The next stream goes on filling the same buffer, so the caller sees no seam.
        if (result == Result::StreamEnd)
            m_ended = !StartNextStream();
        else if (result != Result::Ok)
            ThrowFor(result);
        else if (sourceEnded && m_library->GetOutputLeft() > 0)
            ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    }
    CountPlainData(buffer, count);
    if (m_ended)
        SetEndOfData();
    return count;
}
