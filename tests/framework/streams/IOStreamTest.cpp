/*
 * Exercises the buffering, bit packing and line reading of the stream base class over a device
 * held in memory. CMemoryStream supplies just the device calls, and its public bytes show what has
 * really reached the device, which lags behind the writes until a flush or close. The same
 * scenarios run over several buffer sizes, bit orders and line lengths, so that refills fall in
 * different places. The counter stream, which measures output, is checked at the end.
 */
#include "framework/streams/IOStream.h"
#include "framework/streams/CounterStream.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <random>

namespace
{

// A device that gives at most a few bytes at a time, under a buffer of any size.
class CMemoryStream : public CIOStream
{
public:
    explicit CMemoryStream(std::string contents = {}, int bufferSize = 16)
        : CIOStream(kModeReadWrite), bytes(std::move(contents))
    {
        SetBufferSize(bufferSize);
    }

    FileSize GetLength() const override { return bytes.size(); }

    std::string bytes;

private:
    int DeviceRead(BYTE* buffer, int length, int) override
    {
        // Short reads of at most 11 bytes make the stream above refill repeatedly, even for a
        // buffer of 16. std::string::copy throws when the position is beyond the end, so the
        // position must stay within the contents.
        const std::size_t count =
            bytes.copy(reinterpret_cast<char*>(buffer), std::min(length, 11), m_position);
        m_position += count;
        return static_cast<int>(count);
    }

    void DeviceWrite(const BYTE* data, int length) override
    {
        // replace clips the replaced range at the end of the string, so one call both overwrites
        // and extends: three bytes written at offset 2 of "abc" leave five.
        bytes.replace(m_position, length, reinterpret_cast<const char*>(data), length);
        m_position += length;
    }

    bool IsDeviceAtEnd() const override { return m_position >= bytes.size(); }
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override { m_position = static_cast<std::size_t>(position); }

    std::size_t m_position = 0;
};

std::vector<CString> ReadLines(const std::string& text, int size = 300)
{
    CMemoryStream stream(text);
    std::vector<CString> lines;
    while (!stream.IsAtEnd())
        stream.ReadLine(lines.emplace_back(), size);
    return lines;
}

} // namespace

TEST(IOStream, MixedReadsWritesAndSeeksBehaveLikeAPlainArray)
{
    // Pieces have 0 to 39 bytes, so they fit in the largest buffer and overflow the smaller ones;
    // 0 is tried as well.
    for (const int bufferSize : {0, 1, 16, 64})
    {
        std::string model = RandomBytes(200);
        CMemoryStream stream(model, bufferSize);
        std::size_t position = 0;
        // A fixed seed for each buffer size makes a failing step repeatable.
        std::mt19937 random(bufferSize);
        for (int step = 0; step < 3000; ++step)
        {
            const int length = random() % 40;
            std::string piece = RandomBytes(length, step);
            switch (random() % 6)
            {
            case 0:
                stream.Write(piece.data(), length);
                model.replace(position, length, piece);
                position += length;
                break;
            case 1:
                stream.PutByte('p');
                model.replace(position++, 1, "p");
                break;
            case 2:
                // Near the end fewer bytes come back than were asked for, and the model's substr
                // is cut in the same way.
                piece.resize(stream.ReadFully(piece.data(), length));
                ASSERT_EQ(piece, model.substr(position, length)) << step;
                position += piece.size();
                break;
            case 3:
                ASSERT_EQ(stream.PeekWindow().empty(), position == model.size());
                // At the end GetByte gives 0 and the position stays put, which is why position++
                // sits in the branch for data that exists.
                ASSERT_EQ(stream.GetByte(),
                          position < model.size() ? static_cast<BYTE>(model[position++]) : 0);
                break;
            case 4:
                position -= std::min<std::size_t>(position, length);
                stream.SeekTo(position);
                break;
            default:
                // The model starts at 200 bytes and does not shrink, so subtracting at most 39
                // cannot wrap around.
                position = model.size() - length;
                ASSERT_EQ(stream.Seek(-length, SeekOrigin::End), FileSize(position));
            }
            ASSERT_EQ(stream.GetPosition(), FileSize(position)) << step;
        }
        stream.Close();
        EXPECT_EQ(stream.bytes, model);
    }
}

TEST(IOStream, BitsArePackedInEitherOrder)
{
    // The 14 bits are 101, 1 and ten ones. High bit first they read 10111111 111111, padded with
    // zeros to BF FC; low bit first, 5 + 8 + 0xF0 gives FD and the six ones left give 3F.
    for (const auto& [lsbFirst, expected] : {std::pair{false, "\xBF\xFC"}, std::pair{true, "\xFD\x3F"}})
    {
        CMemoryStream stream;
        stream.SetLSBFirst(lsbFirst);
        stream.PutBits(5, 3);
        stream.PutBits(0, 0);
        stream.PutBits(1, 1);
        stream.PutBits(0x3FF, 10);
        stream.Close();
        EXPECT_EQ(stream.bytes, expected);
    }
}

TEST(IOStream, BitsOfEveryWidthAndBytesBetweenThemReadBack)
{
    for (const bool lsbFirst : {false, true})
    {
        CMemoryStream stream;
        stream.SetLSBFirst(lsbFirst);
        // Widths run from 0 to 25. The mask for width 0 is 0, so the expected value is then 0 too.
        const auto valueOf = [](int i) { return i * 2654435761u & ((1u << i % 26) - 1); };
        for (int i = 0; i < 500; ++i)
        {
            stream.PutBits(valueOf(i), i % 26);
            // The comparison serves as the length, 1 on every third turn and otherwise 0. The byte
            // follows the bits without padding, so it is read back below with GetBits(8).
            stream.Write("z", i % 3 == 0);
        }
        stream.SeekToBegin();
        for (int i = 0; i < 500; ++i)
        {
            ASSERT_EQ(stream.PeekBits(i % 26), valueOf(i)) << i;
            ASSERT_EQ(stream.GetBits(i % 26), valueOf(i)) << i;
            ASSERT_EQ(stream.GetBits(i % 3 == 0 ? 8 : 0), i % 3 == 0 ? UINT{'z'} : 0) << i;
        }
    }
}

TEST(IOStream, SeekingDropsTheBitsReadAhead)
{
    CMemoryStream stream("\x12\x34\x56");
    EXPECT_EQ(stream.GetBits(4), 1u);
    // Four bits taken from 0x12 count as the whole byte, so the position is 1 and moves to 2; the
    // unread half of 0x12 is lost.
    stream.Seek(1, SeekOrigin::Current);
    EXPECT_EQ(stream.GetBits(8), 0x56u);
}

TEST(IOStream, TellsConsumingBitsBeyondTheEndFromPeekingAtThem)
{
    CMemoryStream stream("\xFF");
    // The missing four bits are peeked as zeros. Just the ninth bit consumed, not the peek, sets
    // the past-end state.
    EXPECT_EQ(stream.PeekBits(12), 0xFF0u);
    stream.DropBits(8);
    EXPECT_FALSE(stream.HasReadPastEnd());
    EXPECT_EQ(stream.GetBits(1), 0u);
    EXPECT_TRUE(stream.HasReadPastEnd());

    char byte;
    EXPECT_EQ(ArchiveErrorOf([&] { stream.ReadExact(&byte, 1); }), ArchiveError::PrematureEof);
}

TEST(IOStream, LinesEndInEveryWayAtEveryPlaceInTheBuffer)
{
    for (int length = 0; length < 40; ++length)
    {
        const std::string first(length, 'x');
        // "\r\r\n" counts as one line end, whereas "\r\r" before other text counts as two and
        // gives an empty line.
        EXPECT_EQ(ReadLines(first + "\r\r\ncd\n\ne\r\rf\r\ng"),
                  (std::vector<CString>{first.c_str(), "cd", "", "e", "", "f", "g"}));
    }
    EXPECT_EQ(ReadLines("abcdefg\nh\r", 10), (std::vector<CString>{"abcde", "fg", "h"}));
}

TEST(IOStream, AbandoningDropsWhatIsPending)
{
    CMemoryStream stream;
    stream.WriteCountedString("abc");
    stream.WriteZeros(1);
    // What was flushed must survive; the four bytes and the single bit after it are still pending
    // when Abandon drops them, and Close must not write them.
    stream.Flush();
    stream.Write("lost", 4);
    stream.PutBits(1, 1);
    stream.Abandon();
    stream.Close();
    EXPECT_EQ(stream.bytes, std::string("\3abc\0", 5));
}

TEST(CounterStream, MeasuresTheFarthestByteWritten)
{
    CCounterStream counter;
    counter.WriteZeros(10);
    counter.SeekTo(4);
    counter.WriteZeros(2);
    // Writing 4 to 6 again leaves the length at 10, and a seek beyond that stops there.
    EXPECT_EQ(counter.Seek(20, SeekOrigin::Begin), 10);
    EXPECT_EQ(counter.GetLength(), 10);
}
