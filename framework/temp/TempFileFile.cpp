/*
 * Keeps each file's contents in 1024-byte blocks scattered over the store's one backing stream,
 * with m_blocks translating the file's block numbers into the store's. A stream holds only a
 * position and hands its reads and writes to the file, which splits them into runs of adjacent
 * blocks. The files share the backing stream's position, so SeekToRun has to come directly before
 * each transfer. Blocks return to the store when the file shrinks or is destroyed.
 */
#include "framework/temp/TempFileFile.h"

#include "framework/temp/TempFileSystem.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CTempFileFile, CTessaryFile)
IMPLEMENT_DYNAMIC(CTempFileStream, CIOStream)

namespace
{

constexpr FileSize kBlockSize = CTempFileSystem::kBlockSize;

std::size_t CountBlocks(FileSize size)
{
    // Rounds up: 0 bytes need no block, 1 to 1024 need one, and 1025 need two.
    return static_cast<std::size_t>((size + kBlockSize - 1) / kBlockSize);
}

} // namespace

CTempFileFile::CTempFileFile(CTempFileSystem* store, const CString& name) : m_store(store), m_name(name) {}

CTempFileFile::~CTempFileFile()
{
    // The store is itself a CTempFileFile, built with a null m_store, and has no blocks to give
    // back.
    if (m_store)
        FreeBlocksFrom(0);
}

CRefPtr<CTessaryFile> CTempFileFile::CreateChild(const CString& name, UINT, IfExists)
{
    return GetStore().CreateFile(name);
}

CRefPtr<CIOStream> CTempFileFile::OpenStream(UINT mode, const CCompressData*, CProgressManager*)
{
    if ((mode & kModeReadWrite) == kModeWrite)
        SetSize(0);
    return MakeRef<CTempFileStream>(mode, this);
}

void CTempFileFile::SetSize(FileSize size)
{
    if (size > m_size)
        ThrowMemoryException();
    // The block in which the new end falls is kept; shrinking to 1500 bytes leaves two.
    FreeBlocksFrom(CountBlocks(size));
    m_size = size;
}

void CTempFileFile::FreeBlocksFrom(std::size_t first)
{
    for (; m_blocks.size() > first; m_blocks.pop_back())
        GetStore().FreeBlock(m_blocks.back());
}

int CTempFileFile::SeekToRun(FileSize offset, int length)
{
    std::size_t index = static_cast<std::size_t>(offset / kBlockSize);
    GetStore().GetBackingStream().SeekTo(m_blocks[index] * kBlockSize + offset % kBlockSize);

    // With blocks 7, 8, 3, an offset of 1000 and a length of 2000, the stream goes to 7 * 1024 +
    // 1000 = 8168. The run starts with the 24 bytes left in block 7, grows to 1048 because 8
    // follows 7, and stops there because 3 does not follow 8.
    FileSize run = kBlockSize - offset % kBlockSize;
    for (; run < length && m_blocks[index + 1] == m_blocks[index] + 1; ++index)
        run += kBlockSize;
    return static_cast<int>(std::min<FileSize>(run, length));
}

int CTempFileFile::ReadBlocks(BYTE* buffer, int length, FileSize offset)
{
    // At or past the end this gives 0, so no block is looked up.
    length = static_cast<int>(std::clamp<FileSize>(m_size - offset, 0, length));
    for (int done = 0; done < length;)
    {
        const int run = SeekToRun(offset + done, length - done);
        GetStore().GetBackingStream().ReadExact(buffer + done, run);
        done += run;
    }
    return length;
}

void CTempFileFile::WriteBlocks(const BYTE* data, int length, FileSize offset)
{
    // Hinting with the file's last block keeps its blocks adjacent where possible, which makes for
    // longer runs.
    while (m_blocks.size() < CountBlocks(offset + length))
        m_blocks.push_back(GetStore().AllocateBlock(m_blocks.empty() ? -1 : m_blocks.back()));
    for (int done = 0; done < length;)
    {
        const int run = SeekToRun(offset + done, length - done);
        GetStore().GetBackingStream().Write(data + done, run);
        done += run;
        // Updated after each run, so a write that throws midway leaves the size covering only what
        // was written. Overwriting earlier bytes does not shrink the file.
        m_size = std::max(m_size, offset + done);
    }
}

CTempFileStream::CTempFileStream(UINT mode, CTempFileFile* file) : CIOStream(mode), m_file(file)
{
    AttachOwner(file);
}

int CTempFileStream::DeviceRead(BYTE* buffer, int length, int)
{
    const int count = m_file->ReadBlocks(buffer, length, m_position);
    m_position += count;
    return count;
}

void CTempFileStream::DeviceWrite(const BYTE* data, int length)
{
    m_file->WriteBlocks(data, length, m_position);
    m_position += length;
}

void CTempFileStream::SetDevicePosition(FileSize position)
{
    // A seek beyond the end stops at the end, since WriteBlocks takes no offset past it.
    m_position = std::clamp<FileSize>(position, 0, GetLength());
}
