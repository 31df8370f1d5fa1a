// The toolbar's geometry needs no window: these tests also run in the native build.
#include "ui/toolbar/ToolBarLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Box = ToolBarLayout::Box;
using Cell = ToolBarLayout::Cell;

// A bar written as text: B a 23 x 22 button, W one that ends a line, T a tall (23 x 30) one, S a separator of
// the measured 8 x 22, Z one that ends a line, H a hidden button.
std::vector<Cell> Bar(const std::string& text)
{
    std::vector<Cell> cells;
    for (const char kind : text)
    {
        Cell cell;
        cell.cx = kind == 'S' || kind == 'Z' ? 8 : 23;
        cell.cy = kind == 'T' ? 30 : 22;
        cell.separator = kind == 'S' || kind == 'Z';
        cell.hidden = kind == 'H';
        cell.wrap = kind == 'W' || kind == 'Z';
        cells.push_back(cell);
    }
    return cells;
}

// The wrap marks as text: '|' after each cell that ends a line.
std::string Wraps(const ToolBarLayout& layout)
{
    std::string text;
    for (const Cell& cell : layout.GetCells())
        text += cell.wrap ? "x|" : "x";
    return text;
}

void ExpectBox(const Box& actual, const Box& expected, size_t index)
{
    EXPECT_EQ(actual.left, expected.left) << "cell " << index;
    EXPECT_EQ(actual.top, expected.top) << "cell " << index;
    EXPECT_EQ(actual.right, expected.right) << "cell " << index;
    EXPECT_EQ(actual.bottom, expected.bottom) << "cell " << index;
}

struct ArrangeCase
{
    const char* name;
    const char* bar;
    bool horizontal;
    bool wraps;
    std::vector<Box> rects;
    // The bottom and first cell of each line.
    std::vector<std::pair<int, int>> lines;
};

constexpr Box kInside{11, 2, 200, 100};
constexpr Box kOff = ToolBarLayout::kOffWindow;

TEST(ToolBarLayout, ArrangesRowsColumnsAndWrappedLines)
{
    const std::vector<ArrangeCase> cases = {
        // Docked: one line whatever the marks say; the short buttons are centred on the tall one, the
        // separator fills the line's height, the hidden button goes off the window and takes no room.
        {"docked row",
         "BSTHW",
         true,
         false,
         {{11, 6, 34, 28}, {34, 2, 42, 32}, {42, 2, 65, 32}, kOff, {65, 6, 88, 28}},
         {{32, 0}}},
        // Floating: a line ends after a wrapping button, and its buttons are centred in its own height.
        {"wrapped lines",
         "BWTB",
         true,
         true,
         {{11, 2, 34, 24}, {34, 2, 57, 24}, {11, 24, 34, 54}, {34, 28, 57, 50}},
         {{24, 0}, {54, 2}}},
        // A wrapping separator is a line of its own across the widest line, between the lines it parts.
        {"separator line",
         "BBBZB",
         true,
         true,
         {{11, 2, 34, 24}, {34, 2, 57, 24}, {57, 2, 80, 24}, {11, 24, 80, 30}, {11, 30, 34, 52}},
         {{24, 0}, {52, 4}}},
        // A separator that wraps right after a wrapping button adds its line, not an empty line of buttons.
        {"separator after a break",
         "BWZB",
         true,
         true,
         {{11, 2, 34, 24}, {34, 2, 57, 24}, {11, 24, 57, 30}, {11, 30, 34, 52}},
         {{24, 0}, {52, 3}}},
        // Vertical: a column; separators are inset by one and 6 high, but the column moves on by their
        // measured height; a hidden cell keeps its place.
        {"column",
         "BSHB",
         false,
         false,
         {{11, 2, 34, 24}, {12, 24, 199, 30}, {11, 46, 34, 68}, {11, 68, 34, 90}},
         {}},
    };
    for (const ArrangeCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        ToolBarLayout layout(Bar(test.bar));
        layout.Arrange(kInside, test.horizontal, test.wraps);
        ASSERT_EQ(layout.GetCells().size(), test.rects.size());
        for (size_t index = 0; index < test.rects.size(); ++index)
            ExpectBox(layout.GetCells()[index].rect, test.rects[index], index);
        ASSERT_EQ(layout.GetLines().size(), test.lines.size());
        for (size_t index = 0; index < test.lines.size(); ++index)
        {
            EXPECT_EQ(layout.GetLines()[index].bottom, test.lines[index].first);
            EXPECT_EQ(layout.GetLines()[index].firstCell, test.lines[index].second);
        }
    }
}

struct WrapCase
{
    const char* bar;
    int width;
    int lines;
    const char* wraps;
};

TEST(ToolBarLayout, WrapsAtTheLastSeparatorElseAfterTheLastVisibleButton)
{
    const std::vector<WrapCase> cases = {
        // Everything fits: no marks, and old marks go.
        {"BWBB", 100, 1, "xxxx"},
        // Buttons only: a line holds as many as fit.
        {"BBBBB", 50, 3, "xx|xx|x"},
        // The separator (6 wide here, not its measured 8) is where the line breaks, though a button fits.
        {"BSBBB", 75, 2, "xx|xxx"},
        // The overflowing cell is itself a separator: the line breaks there.
        {"BBBSB", 69, 2, "xxxx|x"},
        // A hidden button takes no room, and is no place to break.
        {"BBHBB", 50, 2, "xx|xxx"},
        {"BBBHB", 69, 2, "xxx|xx"},
        // One button wider than the width: no break helps, so it stays on its line.
        {"BB", 10, 2, "x|x"},
        {"B", 0, 1, "x"},
    };
    for (const WrapCase& test : cases)
    {
        SCOPED_TRACE(std::string(test.bar) + " in " + std::to_string(test.width));
        ToolBarLayout layout(Bar(test.bar));
        EXPECT_EQ(layout.WrapToWidth(test.width), test.lines);
        EXPECT_EQ(Wraps(layout), test.wraps);
    }
}

TEST(ToolBarLayout, WrappedSizeCountsVisibleCellsAndSeparatorLines)
{
    // Two lines parted by a separator line: 3 buttons and an inline separator (6) wide, 22 + 6 + 30 high.
    ToolBarLayout layout(Bar("BSBBZTH"));
    const ToolBarLayout::Extent size = layout.WrappedSize();
    EXPECT_EQ(size.cx, 75);
    EXPECT_EQ(size.cy, 58);

    int sum = 0;
    int largest = 0;
    layout.Extents(true, &sum, &largest);
    EXPECT_EQ(sum, 3 * 23 + 2 * 8 + 23);
    EXPECT_EQ(largest, 30);
    sum = largest = 0;
    layout.Extents(false, &sum, &largest);
    EXPECT_EQ(sum, 5 * 22 + 30);
    EXPECT_EQ(largest, 23);
}

TEST(ToolBarLayout, SizesToTheNarrowestWidthThatKeepsTheLines)
{
    struct SizeCase
    {
        int length;
        bool vertical;
        const char* wraps;
        int cx;
        int cy;
    };
    const std::vector<SizeCase> cases = {
        // 100 wide takes two lines (4 + 2); three a line is the narrowest that still takes two.
        {100, false, "xxx|xxx", 69, 44},
        {ToolBarLayout::kUnlimited, false, "xxxxxx", 138, 22},
        {0, false, "x|x|x|x|x|x", 23, 132},
        // A height of three lines: two buttons a line.
        {66, true, "xx|xx|xx", 46, 66},
        // Lower than one line: as wide as it gets.
        {10, true, "xxxxxx", 138, 22},
    };
    for (const SizeCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.length) + (test.vertical ? " high" : " wide"));
        ToolBarLayout layout(Bar("BBBBBB"));
        layout.SizeToLength(test.length, test.vertical);
        EXPECT_EQ(Wraps(layout), test.wraps);
        EXPECT_EQ(layout.WrappedSize().cx, test.cx);
        EXPECT_EQ(layout.WrappedSize().cy, test.cy);
    }
}

} // namespace
