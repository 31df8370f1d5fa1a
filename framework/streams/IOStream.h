#pragma once

#include "framework/streams/StreamMode.h"
#include "platform/RefPtr.h"
#include "platform/String.h"

#include <algorithm>
#include <memory>
#include <span>

class CProgressManager;
class CTessaryFile;

enum class SeekOrigin
{
    Begin,
    Current,
    End
};

// Every source and sink of bytes. This class does the buffering, the bit-level access and the closing; a
// subclass supplies the device. Reading past the end is no error: it gives no bytes, or zero bits.
class CIOStream : public CRefCountedObject
{
    DECLARE_DYNCREATE(CIOStream)

public:
    static constexpr int kDefaultBufferSize = 8192;

    explicit CIOStream(UINT mode = 0);
    // Neither flushes nor closes.
    ~CIOStream() override;

    UINT GetMode() const { return m_mode; }
    bool IsWritable() const { return m_mode & kModeWrite; }

    // The file the stream was opened on, which then lives as long as the stream.
    void AttachOwner(CTessaryFile* owner);
    CRefPtr<CTessaryFile> GetOwner() const;

    virtual void SetProgressManager(CProgressManager* progress) { m_progress = progress; }
    CProgressManager* GetProgressManager() const { return m_progress; }

    // Before the first transfer. 0 sends every transfer straight to the device.
    void SetBufferSize(int size) { m_bufferSize = size; }
    // Takes the memory as its buffer, unless it has one already.
    bool SetBuffer(std::unique_ptr<BYTE[]> memory, int length);

    // Bytes

    // May give fewer bytes than asked for without being at the end; gives 0 only at the end.
    virtual int Read(void* buffer, int length);
    // Gives fewer bytes than asked for only at the end.
    int ReadFully(void* buffer, int length);
    // Throws ArchiveError::PrematureEof when the data ends first.
    void ReadExact(void* buffer, int length);
    int ReadAt(void* buffer, int length, FileSize position);
    BYTE GetByte() { return m_readCursor != m_readEnd ? *m_readCursor++ : GetByteFromDevice(); }

    // Reads a line ended by LF, CR, CR LF, CR CR LF or the end of the data. Answers true when it was too long
    // for a buffer of this size; the rest then comes as the next line.
    bool ReadLine(CString& line, int size);

    // The unread bytes of the buffer, for decoders that work on them in place; empty only at the end. More
    // are fetched when there are fewer than the minimum, as far as the device has them at hand.
    std::span<const BYTE> PeekWindow(int minimum = 1);
    // Consumes bytes of the last PeekWindow; a negative count gives consumed ones back.
    void SkipWindow(int count) { m_readCursor += count; }

    virtual void Write(const void* data, int length);
    void PutByte(BYTE byte);
    void WriteZeros(FileSize count);
    // One length byte, then that many characters.
    void WriteCountedString(const CString& text);

    // Bits. Bytes held in the bit buffer have left the byte buffer: Read and GetByte continue after them.

    void SetLSBFirst(bool lsbFirst) { m_lsbFirst = lsbFirst; }
    bool IsLSBFirst() const { return m_lsbFirst; }

    // At most 25 bits at a time.
    UINT GetBits(int count);
    UINT PeekBits(int count);
    void DropBits(int count);
    int GetBitCount() const { return m_bitCount; }
    // Whether made-up zero bits from beyond the end have been consumed, and not just peeked at.
    bool HasReadPastEnd() const { return m_bytesPastEnd * 8 > m_bitCount; }
    // Of the bits at hand, those that came from the data, and not from beyond its end.
    int GetDataBitCount() const { return static_cast<int>(std::max<FileSize>(m_bitCount - m_bytesPastEnd * 8, 0)); }

    // At most 32 bits at a time; the value must fit the count.
    void PutBits(UINT value, int count);
    void FlushBits();
    void AlignToByte();

    // Sends pending bits, padded to a byte, and pending bytes to the device.
    void Flush();

    // Positions

    // Of the next byte that the user reads or writes.
    virtual FileSize GetPosition() const
    {
        return GetDevicePosition() - GetReadAvailable() + GetWritePending();
    }
    virtual FileSize GetLength() const { return 0; }
    virtual bool IsLengthKnown() const { return true; }
    virtual void SetLength(FileSize) {}
    virtual FileSize GetProgressPosition() const { return GetPosition(); }
    virtual FileSize GetProgressLength() const { return GetLength(); }
    // Whether the stream only measures what is written to it, so that the bytes do not matter.
    virtual bool IsCountingOnly() const { return false; }

    // Bits in the bit buffer do not count.
    virtual bool IsAtEnd() const;

    // Seeking drops the bits read ahead.
    void SeekTo(FileSize position);
    FileSize Seek(FileSize offset, SeekOrigin origin);
    void SeekToBegin() { SeekTo(0); }

    int GetReadAvailable() const { return static_cast<int>(m_readEnd - m_readCursor); }
    int GetWritePending() const { return m_writePending; }

    // Closing

    // Flushes. A stream that is no filter can still be used, and closed again.
    virtual void Close();
    // The regular end of a stream: closes it, and has a filter check what it decoded.
    virtual void CloseAndFinish();
    // The end after a failure: pending data is dropped and nothing is thrown.
    virtual void Abandon();
    bool IsClosed() const { return m_closed; }

protected:
    // Gives a stream that was created from its run-time class its mode.
    void Init(UINT mode) { m_mode = mode; }
    void SetReclose(bool reclose) { m_reclose = reclose; }

    // Returns 0 only at the end, or when bytes were already delivered to this caller and more would cost
    // something, such as asking for the next disk.
    virtual int DeviceRead(BYTE* buffer, int length, int alreadyDelivered);
    // Takes everything it is given.
    virtual void DeviceWrite(const BYTE* data, int length);
    virtual bool IsDeviceAtEnd() const { return false; }
    virtual FileSize GetDevicePosition() const { return 0; }
    virtual void SetDevicePosition(FileSize) {}

    virtual void OnCloseRead() {}
    virtual void OnCloseWrite() {}
    virtual void OnClosed() {}
    virtual void OnFinish() {}

    void FlushWriteWindow();
    void DiscardReadWindow();
    // Whether the last read found the device empty.
    bool IsDeviceExhausted() const { return m_deviceExhausted; }

private:
    void AllocateBuffer();
    void BeginReading();
    void BeginWriting();
    int ReadDevice(BYTE* buffer, int length, int alreadyDelivered);
    int TakeFromWindow(BYTE* buffer, int length);
    void FillWindow(int alreadyDelivered);
    BYTE GetByteFromDevice();
    void SkipLineEnd();
    void WriteBuffered(const BYTE* data, int length);

    // The buffer holds either bytes read ahead, up to m_readEnd, or bytes waiting to be written.
    std::unique_ptr<BYTE[]> m_buffer;
    const BYTE* m_readCursor = nullptr;
    const BYTE* m_readEnd = nullptr;
    int m_writePending = 0;
    int m_bufferSize = kDefaultBufferSize;
    bool m_writing = false;

    // Only the low m_bitCount bits count, in both bit orders.
    std::uint64_t m_bits = 0;
    int m_bitCount = 0;
    bool m_lsbFirst = false;
    FileSize m_bytesPastEnd = 0;

    UINT m_mode;
    bool m_deviceExhausted = false;
    bool m_closed = false;
    bool m_reclose = true;
    CRefPtr<CTessaryFile> m_owner;
    CProgressManager* m_progress = nullptr;
};

inline void CIOStream::PutByte(BYTE byte)
{
    if (m_writePending > 0 && m_writePending < m_bufferSize)
        m_buffer[m_writePending++] = byte;
    else
        WriteBuffered(&byte, 1);
}

inline UINT CIOStream::PeekBits(int count)
{
    while (m_bitCount < count)
    {
        const std::uint64_t byte = GetByte();
        m_bits = m_lsbFirst ? m_bits | byte << m_bitCount : m_bits << 8 | byte;
        m_bitCount += 8;
    }
    return static_cast<UINT>(m_lsbFirst ? m_bits : m_bits >> (m_bitCount - count)) & ((1u << count) - 1);
}

inline void CIOStream::DropBits(int count)
{
    m_bitCount -= count;
    if (m_lsbFirst)
        m_bits >>= count;
}

inline UINT CIOStream::GetBits(int count)
{
    const UINT value = PeekBits(count);
    DropBits(count);
    return value;
}

inline void CIOStream::PutBits(UINT value, int count)
{
    if (!m_writing)
        BeginWriting();
    m_bits = m_lsbFirst ? m_bits | std::uint64_t{value} << m_bitCount : m_bits << count | value;
    m_bitCount += count;
    if (m_bitCount >= 32)
        FlushBits();
}
