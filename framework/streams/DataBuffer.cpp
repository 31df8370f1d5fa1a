/*
 * Grows, edits and copies out a byte array whose block may be shared between buffers. Edits go
 * through MakeUnique, which first gives this buffer a block of its own, while reads use GetSpan,
 * which is empty as long as there is no block.
 */
#include "framework/streams/DataBuffer.h"

#include "framework/errors/TessaryException.h"
#include "framework/streams/DataBufferStream.h"
#include "platform/os/GlobalMemory.h"

#include <algorithm>

CDataBuffer::CDataBuffer(int capacity)
{
    MakeUnique().reserve(capacity);
}

std::vector<BYTE>& CDataBuffer::MakeUnique()
{
    // A count of 0 means no block yet, more than 1 a shared one; both get a new block, so the
    // result is never null.
    if (m_block.use_count() != 1)
        m_block = std::make_shared<std::vector<BYTE>>(GetSpan().begin(), GetSpan().end());
    return *m_block;
}

int CDataBuffer::CopyOut(int position, void* destination, int count) const
{
    if (position >= GetLength())
        return 0;
    count = std::min(count, GetLength() - position);
    std::copy_n(GetData() + position, count, static_cast<BYTE*>(destination));
    return count;
}

std::unique_ptr<BYTE[]> CDataBuffer::CopyToHeap() const
{
    auto copy = std::make_unique<BYTE[]>(GetLength());
    CopyOut(0, copy.get(), GetLength());
    return copy;
}

HGLOBAL CDataBuffer::CopyToGlobal(UINT flags) const
{
    const HGLOBAL memory = os::MakeGlobalMemory(GetSpan(), flags);
    if (!memory)
        ThrowMemoryException();
    return memory;
}

void CDataBuffer::CopyFromGlobal(HGLOBAL memory)
{
    m_block = std::make_shared<std::vector<BYTE>>(os::ReadGlobalMemory(memory));
}

void CDataBuffer::SetLength(int length)
{
    if (length < 0)
        ThrowMemoryException();
    MakeUnique().resize(length);
}

BYTE* CDataBuffer::GetBufferSetLength(int length)
{
    // The pointer holds until the next resize; a copy of the buffer made meanwhile would share
    // what is written through it.
    SetLength(length);
    return m_block->data();
}

void CDataBuffer::AlignLength(int log2)
{
    // For log2 = 2 the mask is 3, and a length of 5 becomes (5 + 3) & ~3 = 8.
    const int mask = (1 << log2) - 1;
    SetLength((GetLength() + mask) & ~mask);
}

void CDataBuffer::WriteAt(int position, const void* data, int length)
{
    // Tested by subtraction, as position + length could itself overflow.
    if (length > std::numeric_limits<int>::max() - position)
        ThrowMemoryException();
    // A write inside keeps the length; one that starts past the end leaves zeros in the gap.
    BYTE* const bytes = GetBufferSetLength(std::max(GetLength(), position + length));
    std::copy_n(static_cast<const BYTE*>(data), length, bytes + position);
}

void CDataBuffer::AppendU16LE(std::uint16_t value)
{
    AppendByte(value & 0xFF);
    AppendByte(value >> 8);
}

void CDataBuffer::AppendU32LE(std::uint32_t value)
{
    AppendU16LE(value & 0xFFFF);
    AppendU16LE(value >> 16);
}

void CDataBuffer::ZeroContents()
{
    MakeUnique().assign(GetLength(), 0);
}

CRefPtr<CIOStream> CDataBuffer::OpenStream(UINT mode)
{
    return MakeRef<CDataBufferStream>(mode, *this);
}
