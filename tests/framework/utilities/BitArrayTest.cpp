/*
 * Checks edits of a bit array that cross byte borders, and its stored form, by writing the bits
 * out as text or bytes.
 */
#include "framework/utilities/BitArray.h"

#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace
{

std::string ToText(const CBitArray& bits)
{
    std::string text;
    for (int i = 0; i < bits.GetSize(); ++i)
        text += bits.GetAt(i) ? '1' : '0';
    return text;
}

TEST(BitArray, MovesBitsAcrossBytes)
{
    // Setting bit 2 gives 001; inserting two ones at 4 first fills bit 3 with a zero, giving
    // 001011.
    CBitArray bits;
    bits.SetAtGrow(2, true);
    bits.InsertAt(4, true, 2);
    EXPECT_EQ(bits.Append(bits), 6);
    EXPECT_EQ(ToText(bits), "001011001011");

    bits.RemoveAt(1, 3);
    // The second argument is the last index, not a count: 011001011 becomes 011111011. Shrinking
    // to 8 drops the final one, and growing again brings zeros.
    bits.SetRange(3, 4, true);
    bits.SetSize(8);
    bits.SetSize(10);
    EXPECT_EQ(ToText(bits), "0111110100");
}

TEST(BitArray, IsStoredHighBitFirst)
{
    CBitArray bits;
    bits.SetSize(10, 9);
    bits.SetAt(0, true);
    bits.SetAt(9, true);
    CDataBuffer buffer;
    bits.Serialize(buffer.OpenStream(kModeWrite));
    EXPECT_TRUE(std::ranges::equal(buffer.GetSpan(), std::array{10, 0, 0, 0, 16, 0, 0, 0, 0x80, 0x40}));

    CBitArray loaded;
    loaded.Serialize(buffer.OpenStream(kModeRead));
    EXPECT_EQ(ToText(loaded), "1000000001");

    // A size beyond the data fails, and changes nothing.
    buffer.SetAt(3, 0xFF);
    IgnoreErrors([&] {
        loaded.Serialize(buffer.OpenStream(kModeRead));
        ADD_FAILURE();
    });
    EXPECT_EQ(ToText(loaded), "1000000001");
}

} // namespace
