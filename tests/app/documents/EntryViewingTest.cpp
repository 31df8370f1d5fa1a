#include "app/documents/EntryViewing.h"
#include "framework/streams/DataBufferStream.h"
#include "framework/streams/StreamMode.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Counts what the viewer asks for.
class CCountingStream : public CDataBufferStream
{
public:
    using CDataBufferStream::CDataBufferStream;
    int largestAsk = 0;
    int asked = 0;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override
    {
        largestAsk = std::max(largestAsk, length);
        asked += length;
        return CDataBufferStream::DeviceRead(buffer, length, alreadyDelivered);
    }
};

TEST(EntryViewing, TextViewReadsTheFirst32000BytesAndNoMore)
{
    struct Case
    {
        int size;
        size_t shown;
    };
    const Case cases[] = {{100000, 32000}, {32000, 32000}, {40000, 32000}, {5000, 5000}, {0, 0}};
    for (const Case& test : cases)
    {
        std::string bytes(static_cast<size_t>(test.size), 'x');
        for (int i = 0; i < test.size; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<char>('a' + i % 26);
        CDataBuffer data(bytes.data(), test.size);
        const auto stream = MakeRef<CCountingStream>(kModeRead, data);
        const std::string shown = ReadTextViewStart(*stream);
        EXPECT_EQ(shown.size(), test.shown) << test.size;
        EXPECT_EQ(shown, bytes.substr(0, test.shown)) << test.size;
        // Four pieces of 8192 would have asked for 32768 bytes.
        EXPECT_LE(stream->asked, 32000) << test.size;
        EXPECT_LE(stream->largestAsk, 8192) << test.size;
    }
}

TEST(EntryViewing, ScannerPlaceholdersAreReplacedOnceEach)
{
    struct Case
    {
        const char* program;
        const char* arguments;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"MSAV.EXE", "*.* /P", "C:\\TEMP\\copy", "MSAV.EXE *.* /P C:\\TEMP\\copy"},
        {"scan", "%f /s", "C:\\TEMP\\copy", "scan C:\\TEMP\\copy\\*.* /s"},
        {"scan", "/d=%d /f=%f", "C:\\T", "scan /d=C:\\T /f=C:\\T\\*.*"},
        // A copy whose path holds a placeholder of its own is taken as it is, and the command ends.
        {"scan", "%d", "C:\\TEMP\\100%done", "scan C:\\TEMP\\100%done"},
        {"scan", "%d %d", "C:\\%d%f", "scan C:\\%d%f C:\\%d%f"},
        // Neither "d" nor "f": left alone, and no path is appended after a "%" pair.
        {"scan", "%x", "C:\\T", "scan %x"},
        {"scan", "50%", "C:\\T", "scan 50% C:\\T"},
    };
    for (const Case& test : cases)
        EXPECT_STREQ(MakeVirusScanCommandLine(test.program, test.arguments, test.path), test.expected)
            << test.arguments;
}

} // namespace
