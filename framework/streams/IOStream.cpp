/*
 * Turns byte and bit requests into device calls through one buffer that serves both directions,
 * with m_writing telling which is current. Reads take from the window between m_readCursor and
 * m_readEnd and refill it with FillWindow; writes pass the bit buffer, then the byte buffer, then
 * DeviceWrite. Changing direction goes through BeginReading or BeginWriting, which settle what the
 * other direction left behind. While reading, the bytes from the start of the buffer to m_readEnd
 * are those just before the device position, and GetPosition and SeekTo rely on that.
 */
#include "framework/streams/IOStream.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/TessaryFile.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CIOStream, CObject)

CIOStream::CIOStream(UINT mode) : m_mode(mode) {}

CIOStream::~CIOStream() = default;

void CIOStream::AttachOwner(CTessaryFile* owner)
{
    m_owner = owner;
}

CRefPtr<CTessaryFile> CIOStream::GetOwner() const
{
    return m_owner;
}

bool CIOStream::SetBuffer(std::unique_ptr<BYTE[]> memory, int length)
{
    // Refused memory is freed on return, since the parameter owns it.
    if (m_buffer)
        return false;
    m_buffer = std::move(memory);
    m_bufferSize = length;
    DiscardReadWindow();
    return true;
}

void CIOStream::AllocateBuffer()
{
    // An unbuffered stream needs one too, when someone asks for its window.
    if (!m_buffer)
        SetBuffer(std::unique_ptr<BYTE[]>(new BYTE[m_bufferSize > 0 ? m_bufferSize : kDefaultBufferSize]),
                  m_bufferSize);
}

void CIOStream::DiscardReadWindow()
{
    // The device does not move, so bytes read ahead are lost unless the caller repositions it.
    m_readCursor = m_readEnd = m_buffer.get();
}

void CIOStream::BeginReading()
{
    // Flush has to come before m_writing is cleared, as it does nothing for a reading stream.
    if (m_writing)
        Flush();
    m_writing = false;
}

void CIOStream::BeginWriting()
{
    // The device stands after the bytes read ahead; writing goes on where the reader stopped.
    if (GetReadAvailable() > 0)
        SetDevicePosition(GetPosition());
    DiscardReadWindow();
    // Bits left over from reading would otherwise be written out ahead of the new data.
    m_bits = 0;
    m_bitCount = 0;
    m_writing = true;
}

int CIOStream::DeviceRead(BYTE*, int, int)
{
    return 0;
}

void CIOStream::DeviceWrite(const BYTE*, int) {}

int CIOStream::ReadDevice(BYTE* buffer, int length, int alreadyDelivered)
{
    const int count = IsDeviceAtEnd() ? 0 : DeviceRead(buffer, length, alreadyDelivered);
    // A 0 after bytes were delivered may just mean that the device would not fetch more for now,
    // so it does not count as the end.
    m_deviceExhausted = count == 0 && alreadyDelivered == 0;
    return count;
}

int CIOStream::TakeFromWindow(BYTE* buffer, int length)
{
    const int count = std::min(length, GetReadAvailable());
    std::copy_n(m_readCursor, count, buffer);
    m_readCursor += count;
    return count;
}

void CIOStream::FillWindow(int alreadyDelivered)
{
    AllocateBuffer();
    const int kept = GetReadAvailable();
    // The unread bytes move to the front, and the window is valid again before the device is
    // asked, so they survive an exception from it.
    std::memmove(m_buffer.get(), m_readCursor, kept);
    m_readCursor = m_buffer.get();
    m_readEnd = m_readCursor + kept;

    const int capacity = m_bufferSize > 0 ? m_bufferSize : kDefaultBufferSize;
    m_readEnd += ReadDevice(m_buffer.get() + kept, capacity - kept, alreadyDelivered + kept);
}

int CIOStream::Read(void* buffer, int length)
{
    if (length <= 0)
        return 0;
    BeginReading();

    BYTE* const bytes = static_cast<BYTE*>(buffer);
    const int delivered = TakeFromWindow(bytes, length);
    const int rest = length - delivered;
    if (rest == 0)
        return delivered;
    // With a buffer of 8192 and 100 bytes left in it, a request for 10000 takes those and reads
    // 9900 straight into the caller's memory. A request for 300 refills the buffer instead.
    if (rest >= m_bufferSize)
    {
        // The old window no longer lies just before the device position after a direct read, and
        // SeekTo would go back into the wrong bytes.
        DiscardReadWindow();
        return delivered + ReadDevice(bytes + delivered, rest, delivered);
    }
    FillWindow(delivered);
    return delivered + TakeFromWindow(bytes + delivered, rest);
}

int CIOStream::ReadFully(void* buffer, int length)
{
    int total = 0;
    // Ends at the end of the data, or once all is there, as a request for 0 bytes gives 0.
    while (const int count = Read(static_cast<BYTE*>(buffer) + total, length - total))
        total += count;
    return total;
}

void CIOStream::ReadExact(void* buffer, int length)
{
    // Bytes that were there have been consumed and stored when this throws.
    if (ReadFully(buffer, length) != length)
        ThrowArchiverException(ArchiveError::PrematureEof, m_owner);
}

int CIOStream::ReadAt(void* buffer, int length, FileSize position)
{
    SeekTo(position);
    return Read(buffer, length);
}

BYTE CIOStream::GetByteFromDevice()
{
    BYTE byte = 0;
    // The count of made-up zero bytes lets HasReadPastEnd tell peeking from consuming: with one
    // such byte and 10 bits at hand, 8 > 10 is false; after 3 more bits are dropped, 8 > 7 is
    // true.
    if (Read(&byte, 1) == 0)
        ++m_bytesPastEnd;
    return byte;
}

std::span<const BYTE> CIOStream::PeekWindow(int minimum)
{
    BeginReading();
    // Starting at -1 allows a first fill of an empty window; a fill that adds nothing ends the
    // loop, so the result can be shorter than the minimum.
    for (int before = -1; GetReadAvailable() < minimum && GetReadAvailable() > before;)
    {
        before = GetReadAvailable();
        FillWindow(0);
    }
    return {m_readCursor, m_readEnd};
}

bool CIOStream::ReadLine(CString& line, int size)
{
    constexpr int kReservedForLineEnd = 5;
    line.Empty();
    // For a size of 80 the line holds at most 75 characters; at 75 the answer is true, with
    // whatever follows still unread.
    while (line.GetLength() < size - kReservedForLineEnd)
    {
        const std::span<const BYTE> window = PeekWindow();
        // An empty line and the end of the data both give false and no text; IsAtEnd tells them
        // apart.
        if (window.empty())
            return false;
        if (window[0] == '\r' || window[0] == '\n')
        {
            SkipLineEnd();
            return false;
        }
        line += static_cast<char>(GetByte());
    }
    return true;
}

void CIOStream::SkipLineEnd()
{
    const std::span<const BYTE> window = PeekWindow(3);
    const std::string_view ahead(reinterpret_cast<const char*>(window.data()), window.size());
    // The longest form is tried first, or CR CR LF would count as two line ends.
    SkipWindow(ahead.starts_with("\r\r\n") ? 3 : ahead.starts_with("\r\n") ? 2 : 1);
}

void CIOStream::Write(const void* data, int length)
{
    const BYTE* const bytes = static_cast<const BYTE*>(data);
    if (!m_writing)
        BeginWriting();
    // Off a byte boundary the bytes must go through the bit buffer, to follow the pending bits
    // without a gap.
    if (m_bitCount % 8 != 0)
    {
        for (int i = 0; i < length; ++i)
            PutBits(bytes[i], 8);
        return;
    }
    // Whole bytes waiting in the bit buffer were written earlier, so they go first.
    FlushBits();
    WriteBuffered(bytes, length);
}

void CIOStream::WriteBuffered(const BYTE* data, int length)
{
    if (!m_writing)
        BeginWriting();
    while (length > 0)
    {
        // A large block may skip the buffer only when nothing is pending, or it would overtake
        // older bytes. With 8000 of 8192 pending, 10000 bytes first fill up 192, and the other
        // 9808 go out directly. A buffer size of 0 always ends here.
        if (m_writePending == 0 && length >= m_bufferSize)
        {
            DeviceWrite(data, length);
            return;
        }
        AllocateBuffer();
        // PutByte can leave the buffer full; the count is then 0, and this round just flushes.
        const int count = std::min(length, m_bufferSize - m_writePending);
        std::copy_n(data, count, m_buffer.get() + m_writePending);
        m_writePending += count;
        data += count;
        length -= count;
        if (m_writePending == m_bufferSize)
            FlushWriteWindow();
    }
}

void CIOStream::WriteZeros(FileSize count)
{
    static constexpr BYTE zeros[256] = {};
    for (; count > 0; count -= std::ssize(zeros))
        Write(zeros, static_cast<int>(std::min<FileSize>(count, std::ssize(zeros))));
}

void CIOStream::WriteCountedString(const CString& text)
{
    // One byte counts at most 255 characters, and the same value limits the text written.
    const BYTE length = static_cast<BYTE>(text.GetLength());
    Write(&length, 1);
    Write(text.GetString(), length);
}

void CIOStream::FlushBits()
{
    while (m_bitCount >= 8)
    {
        // The oldest bits go first: the lowest if LSB first, else the highest. Of the 12 bits
        // 0x5A3, MSB first, 0x5A is written and 4 bits stay.
        const BYTE byte = static_cast<BYTE>(m_lsbFirst ? m_bits : m_bits >> (m_bitCount - 8));
        DropBits(8);
        PutByte(byte);
    }
}

void CIOStream::AlignToByte()
{
    // Of 13 bits, reading drops 5 and keeps a whole byte; writing adds 3 zero bits to make two.
    const int partial = m_bitCount % 8;
    if (!m_writing)
        DropBits(partial);
    else if (partial != 0)
        PutBits(0, 8 - partial);
}

void CIOStream::FlushWriteWindow()
{
    // Emptied first: the device may ask for the position, and a write that failed must not be repeated.
    if (const int pending = std::exchange(m_writePending, 0))
        DeviceWrite(m_buffer.get(), pending);
}

void CIOStream::Flush()
{
    // A reading stream's bit buffer holds input, which must not be written.
    if (!m_writing)
        return;
    AlignToByte();
    FlushBits();
    FlushWriteWindow();
}

bool CIOStream::IsAtEnd() const
{
    return m_writePending == 0 && m_readCursor == m_readEnd && IsDeviceAtEnd();
}

void CIOStream::SeekTo(FileSize position)
{
    Flush();
    m_bits = 0;
    m_bitCount = 0;
    m_bytesPastEnd = 0;

    // Asked after the Flush, which can move the device.
    const FileSize windowEnd = GetDevicePosition();
    if (position < windowEnd && position >= windowEnd - (m_readEnd - m_buffer.get()))
    {
        // With the device at 8192 and a full window of that size, a seek to 100 sets the cursor
        // 8092 before the end, without touching the device.
        m_readCursor = m_readEnd - (windowEnd - position);
        return;
    }
    DiscardReadWindow();
    SetDevicePosition(position);
}

FileSize CIOStream::Seek(FileSize offset, SeekOrigin origin)
{
    // Pending bytes count towards the length.
    Flush();
    if (origin == SeekOrigin::Current)
        offset += GetPosition();
    else if (origin == SeekOrigin::End)
        offset += GetLength();
    SeekTo(offset);
    // Asked again, since a device may limit the position it is given.
    return GetPosition();
}

void CIOStream::Close()
{
    if (m_closed && !m_reclose)
        return;
    if (IsWritable())
    {
        // Comes before the hook, so that a subclass finds all data already at its device. If it
        // throws, the stream does not count as closed.
        Flush();
        OnCloseWrite();
    }
    else
    {
        OnCloseRead();
    }
    m_closed = true;
    OnClosed();
}

void CIOStream::CloseAndFinish()
{
    Close();
    OnFinish();
}

void CIOStream::Abandon()
{
    // With nothing pending, a later Flush, such as one from a destructor, sends nothing.
    m_writePending = 0;
    m_bits = 0;
    m_bitCount = 0;
    m_closed = true;
}
