/*
 * Pins down three behaviours of a data buffer: copies share storage until one of them changes,
 * streams opened on a buffer write into that buffer, and contents survive a trip through a global
 * memory block. Text compares by the buffer's own length, so zero bytes count.
 */
#include "framework/streams/DataBuffer.h"

#include "framework/streams/IOStream.h"
#include "platform/os/GlobalMemory.h"
#include "tests/support/Files.h"
#include "tests/support/Printers.h"

namespace
{

std::string Text(const CDataBuffer& buffer)
{
    return {buffer.GetSpan().begin(), buffer.GetSpan().end()};
}

} // namespace

TEST(DataBuffer, NoChangeOfACopyReachesTheOriginal)
{
    // Results holding zero bytes carry a length, since a plain literal would end at the first
    // zero. WriteAt(4) on three bytes fills offset 3 with a zero, giving five bytes.
    const std::pair<void (*)(CDataBuffer&), std::string> cases[] = {
        {[](CDataBuffer& b) { b.AppendByte('d'); }, "abcd"},
        {[](CDataBuffer& b) { b.AppendBuffer(b); }, "abcabc"},
        {[](CDataBuffer& b) { b.SetAt(0, 'x'); }, "xbc"},
        {[](CDataBuffer& b) { b.WriteAt(4, "z", 1); }, {"abc\0z", 5}},
        {[](CDataBuffer& b) { b.AlignLength(2); }, {"abc\0", 4}},
        {[](CDataBuffer& b) { b.ZeroContents(); }, {"\0\0\0", 3}},
        {[](CDataBuffer& b) { b.Clear(); }, ""},
    };
    const CDataBuffer original("abc", 3);
    for (const auto& [change, expected] : cases)
    {
        CDataBuffer copy = original;
        // Equal pointers prove that the storage is still shared here, so the change below has to
        // separate the two.
        ASSERT_EQ(copy.GetData(), original.GetData());
        change(copy);
        EXPECT_EQ(Text(copy), expected);
        EXPECT_EQ(Text(original), "abc");
    }
}

TEST(DataBuffer, StreamsOverwriteExtendAndEnd)
{
    CDataBuffer buffer("abc", 3);
    const CRefPtr<CIOStream> writer = buffer.OpenStream(kModeWrite);
    writer->SeekTo(2);
    writer->Write("XYZ", 3);

    const CRefPtr<CIOStream> reader = buffer.OpenStream(kModeRead);
    EXPECT_EQ(ReadAll(*reader), "abXYZ");
    EXPECT_TRUE(reader->IsAtEnd());
    EXPECT_EQ(reader->Seek(99, SeekOrigin::Begin), 5);
}

TEST(DataBuffer, PassesThroughGlobalMemory)
{
    const HGLOBAL memory = CDataBuffer("12345678", 8).CopyToGlobal(0);
    EXPECT_EQ(Text(CDataBuffer(memory)), "12345678");
    os::FreeGlobalMemory(memory);
}
