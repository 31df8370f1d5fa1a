#include "framework/streams/TextLines.h"

#include "framework/streams/DataBufferStream.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace
{

// Each line as "start:text", with a "." after it when a line end followed.
std::vector<std::string> ReadAll(const std::string& text, std::size_t longest)
{
    CDataBuffer data(text.data(), static_cast<int>(text.size()));
    const auto stream = MakeRef<CDataBufferStream>(kModeRead, data);
    std::vector<std::string> lines;
    for (;;)
    {
        const NonEmptyLine line = ReadNonEmptyLine(*stream, longest);
        if (!line.found)
            return lines;
        lines.push_back(std::to_string(line.start) + ":" + line.text + (line.ended ? "." : ""));
    }
}

TEST(TextLines, EveryRunOfLineEndsEndsOneLine)
{
    using Lines = std::vector<std::string>;
    const struct
    {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"\r\n\n\r", {}},
        {"ab", {"0:ab"}},
        {"ab\n", {"0:ab."}},
        {"ab\r\ncd\ref\n\rgh", {"0:ab.", "4:cd.", "7:ef.", "11:gh"}},
        {"\n\n  x\r\r\r\n", {"2:  x."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(c.text, 100), c.lines) << c.text;
}

// The rest of a long line is read through, and the next line starts after it.
TEST(TextLines, KeepsTheStartOfALongLine)
{
    EXPECT_EQ(ReadAll("abcdefg\nhi", 3), (std::vector<std::string>{"0:abc.", "8:hi"}));
}

} // namespace
