#pragma once

#include <utility>
#include <vector>

// The geometry of a toolbar, computed from its cells' sizes alone, so that it needs no window. The bar copies
// its cells in, lets the layout wrap and place them, and reads the wrap marks and rectangles back.
class ToolBarLayout
{
public:
    struct Box
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    struct Extent
    {
        int cx = 0;
        int cy = 0;
    };

    struct Cell
    {
        int cx = 0;
        int cy = 0;
        bool separator = false;
        bool hidden = false;
        // A line ends after this cell (on a wrapping bar only).
        bool wrap = false;
        Box rect;
    };

    struct Line
    {
        int bottom;
        int firstCell;
    };

    // A separator takes this much room along a line, and a wrapping separator this much height of its own.
    static constexpr int kSeparatorLine = 6;
    // Where a hidden cell of a horizontal bar goes: off the window, and empty.
    static constexpr Box kOffWindow{-500, 0, -520, 10};
    // A length that no bar reaches: one line.
    static constexpr int kUnlimited = 32767;

    explicit ToolBarLayout(std::vector<Cell> cells) : m_cells(std::move(cells)) {}

    const std::vector<Cell>& GetCells() const { return m_cells; }
    const std::vector<Line>& GetLines() const { return m_lines; }

    // Places the cells inside the room: a column when vertical; a row when horizontal, broken after each
    // wrapping cell when the bar wraps. A separator that wraps becomes a line across the widest line, and
    // each line's buttons are centred in its height. Fills the lines (horizontal bars only).
    void Arrange(const Box& inside, bool horizontal, bool wraps);
    // The room of the visible cells as their wrap marks lay them out.
    Extent WrappedSize() const;
    // Sets the wrap marks so that no line is wider than the width where a break can help: a line breaks at
    // the last separator before the cell that overflows, else after the last visible button. Returns the
    // lines.
    int WrapToWidth(int width);
    // Wraps to the narrowest width that keeps the lines that the length allows (a width, or when vertical a
    // height that the lines should fill).
    void SizeToLength(int length, bool vertical);
    // The visible cells' sum along the bar and largest extent across it.
    void Extents(bool horizontal, int* sum, int* largest) const;

private:
    void FinishLine(int first, int last, int top, int height);

    std::vector<Cell> m_cells;
    std::vector<Line> m_lines;
};
