#pragma once

#include "platform/RefPtr.h"
#include "platform/Types.h"

#include <memory>
#include <span>
#include <vector>

class CIOStream;

// A growable byte array. Copies share their bytes until one of them is changed. New bytes are zero.
class CDataBuffer
{
public:
    CDataBuffer() = default;
    explicit CDataBuffer(int capacity);
    CDataBuffer(const void* data, int length) { Append(data, length); }
    explicit CDataBuffer(HGLOBAL memory) { CopyFromGlobal(memory); }

    int GetLength() const { return static_cast<int>(GetSpan().size()); }
    const BYTE* GetData() const { return GetSpan().data(); }
    const BYTE* GetBytes() const { return GetData(); }
    std::span<const BYTE> GetSpan() const { return m_block ? *m_block : std::span<const BYTE>(); }
    BYTE GetAt(int position) const { return (*m_block)[position]; }

    // Returns the number of bytes there were to copy.
    int CopyOut(int position, void* destination, int count) const;
    std::unique_ptr<BYTE[]> CopyToHeap() const;
    // The caller owns the block.
    HGLOBAL CopyToGlobal(UINT flags) const;
    void CopyFromGlobal(HGLOBAL memory);

    void SetLength(int length);
    BYTE* GetBufferSetLength(int length);
    BYTE* ExtendZeroFilled(int length) { return GetBufferSetLength(length); }
    // Pads to a multiple of 2 to the given power.
    void AlignLength(int log2);

    void SetAt(int position, BYTE byte) { MakeUnique()[position] = byte; }
    void WriteAt(int position, const void* data, int length);
    void Append(const void* data, int length) { WriteAt(GetLength(), data, length); }
    void AppendBuffer(CDataBuffer other) { Append(other.GetData(), other.GetLength()); }
    void AppendByte(BYTE byte) { MakeUnique().push_back(byte); }
    void AppendU16LE(std::uint16_t value);
    void AppendU32LE(std::uint32_t value);

    void ZeroContents();
    // Keeps the room.
    void Clear() { SetLength(0); }
    // Gives the room up.
    void Empty() { m_block.reset(); }

    // The buffer must outlive the stream.
    CRefPtr<CIOStream> OpenStream(UINT mode);

private:
    std::vector<BYTE>& MakeUnique();

    std::shared_ptr<std::vector<BYTE>> m_block;
};
