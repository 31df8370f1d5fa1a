/*
 * Copies a counted number of bytes between two buffer streams and checks the output, the source's
 * final position and the sizes reported to the callback. Counts around 8192 show where one piece
 * becomes two.
 */
#include "framework/streams/StreamCopy.h"

#include "framework/streams/DataBufferStream.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"

#include <numeric>

namespace
{

std::string Text(const CDataBuffer& buffer)
{
    return {buffer.GetSpan().begin(), buffer.GetSpan().end()};
}

} // namespace

// Pieces smaller than, equal to and larger than the copy's own.
TEST(StreamCopy, CopiesTheCountAndNoMoreInPiecesThatAddUp)
{
    for (const int count : {0, 1, 8191, 8192, 8193, 20000})
    {
        // Five bytes more than the count are on offer, so copying too much would show in the
        // output and in the source's position.
        std::string bytes(count + 5, '\0');
        std::iota(bytes.begin(), bytes.end(), '\0');
        CDataBuffer input(bytes.data(), static_cast<int>(bytes.size()));
        CDataBuffer output;
        const auto from = MakeRef<CDataBufferStream>(kModeRead, input);
        const auto to = MakeRef<CDataBufferStream>(kModeWrite, output);
        std::vector<int> pieces;
        CopyCount(*from, *to, count, [&](int copied) { pieces.push_back(copied); });
        EXPECT_EQ(Text(output), bytes.substr(0, count)) << count;
        EXPECT_EQ(std::accumulate(pieces.begin(), pieces.end(), 0), count);
        // The division rounds up: 0 gives no callback, 8192 gives one, 8193 two and 20000 three.
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>((count + 8191) / 8192));
        EXPECT_EQ(from->GetPosition(), count);
    }
}

TEST(StreamCopy, ASourceThatEndsFirstIsCut)
{
    CDataBuffer input("abc", 3);
    CDataBuffer output;
    const auto from = MakeRef<CDataBufferStream>(kModeRead, input);
    const auto to = MakeRef<CDataBufferStream>(kModeWrite, output);
    // The failure comes after the three available bytes have been written, so the output keeps
    // them.
    EXPECT_EQ(ArchiveErrorOf([&] { CopyCount(*from, *to, 4); }), ArchiveError::PrematureEof);
    EXPECT_EQ(Text(output), "abc");
}
