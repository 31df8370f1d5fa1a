#include "framework/files/TreeCopier.h"
#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"
#include "tests/support/RecordingProgress.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Notes the size of every write that reaches it.
class CWriteRecorder : public CIOStream
{
public:
    CWriteRecorder() : CIOStream(kModeWrite) {}

    std::string written;
    std::vector<int> writes;

protected:
    void DeviceWrite(const BYTE* data, int length) override
    {
        written.append(reinterpret_cast<const char*>(data), length);
        writes.push_back(length);
    }
};

} // namespace

// A decoder works straight in the reader's memory when it is large, and the disk takes large writes best.
TEST(TransferStream, MovesTheDataInLargePieces)
{
    const std::string plain = RandomBytes(4 * kCopyBlockSize + 1000);
    CDataBuffer source(plain.data(), static_cast<int>(plain.size()));
    const CRefPtr<CIOStream> input = source.OpenStream(kModeRead);
    const CRefPtr<CWriteRecorder> output = new CWriteRecorder;
    CRecordingProgress progress;
    std::vector<FileSize> positions;
    progress.onPosition = [&](FileSize position) { positions.push_back(position); };

    TransferStream(*input, output, progress);
    output->Close();
    EXPECT_TRUE(output->written == plain);
    EXPECT_EQ(output->writes,
              (std::vector<int>{kCopyBlockSize, kCopyBlockSize, kCopyBlockSize, kCopyBlockSize, 1000}));
    EXPECT_EQ(positions.back(), std::ssize(plain));
}
