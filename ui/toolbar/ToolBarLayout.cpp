#include "ui/toolbar/ToolBarLayout.h"

#include <algorithm>

void ToolBarLayout::FinishLine(int first, int last, int top, int height)
{
    for (int index = first; index <= last; ++index)
    {
        Cell& cell = m_cells[static_cast<size_t>(index)];
        if (cell.hidden)
            continue;
        if (cell.separator)
        {
            cell.rect.top = top;
            cell.rect.bottom = top + height;
        }
        else
        {
            const int cellHeight = cell.rect.bottom - cell.rect.top;
            cell.rect.top = top + (height - cellHeight) / 2;
            cell.rect.bottom = cell.rect.top + cellHeight;
        }
    }
    m_lines.push_back(Line{top + height, first});
}

void ToolBarLayout::Arrange(const Box& inside, bool horizontal, bool wraps)
{
    m_lines.clear();
    const int count = static_cast<int>(m_cells.size());
    if (!horizontal)
    {
        int y = inside.top;
        for (Cell& cell : m_cells)
        {
            if (cell.separator)
                cell.rect = Box{inside.left + 1, y, inside.right - 1, y + kSeparatorLine};
            else
                cell.rect = Box{inside.left, y, inside.left + cell.cx, y + cell.cy};
            y += cell.cy;
        }
        return;
    }

    std::vector<size_t> fullWidth;
    int x = inside.left;
    int y = inside.top;
    int widest = inside.left;
    int first = 0;
    int lineHeight = 0;
    for (int index = 0; index < count; ++index)
    {
        Cell& cell = m_cells[static_cast<size_t>(index)];
        if (cell.hidden)
        {
            cell.rect = kOffWindow;
            continue;
        }
        cell.rect = Box{x, y, x + cell.cx, y + cell.cy};
        if (!cell.separator)
            lineHeight = std::max(lineHeight, cell.cy);
        x += cell.cx;
        if (wraps && cell.wrap)
        {
            const bool lineSeparator = cell.separator;
            widest = std::max(widest, lineSeparator ? x - cell.cx : x);
            // A separator that wraps right after a wrapping cell ends no line of its own.
            const int last = lineSeparator ? index - 1 : index;
            if (last >= first)
            {
                FinishLine(first, last, y, lineHeight);
                y += lineHeight;
            }
            if (lineSeparator)
            {
                cell.rect = Box{inside.left, y, inside.right, y + kSeparatorLine};
                fullWidth.push_back(static_cast<size_t>(index));
                y += kSeparatorLine;
            }
            x = inside.left;
            first = index + 1;
            lineHeight = 0;
        }
    }
    widest = std::max(widest, x);
    if (first < count)
        FinishLine(first, count - 1, y, lineHeight);
    for (const size_t index : fullWidth)
        m_cells[index].rect.right = widest;
}

ToolBarLayout::Extent ToolBarLayout::WrappedSize() const
{
    Extent result;
    int x = 0;
    int lineTop = 0;
    int lineHeight = 0;
    for (const Cell& cell : m_cells)
    {
        if (cell.hidden)
            continue;
        if (cell.separator)
        {
            if (cell.wrap)
                lineHeight += kSeparatorLine;
            else
                x += kSeparatorLine;
        }
        else
        {
            result.cx = std::max(result.cx, x + cell.cx);
            result.cy = std::max(result.cy, lineTop + cell.cy);
            lineHeight = std::max(lineHeight, cell.cy);
            x += cell.cx;
        }
        if (cell.wrap)
        {
            x = 0;
            lineTop += lineHeight;
            lineHeight = 0;
        }
    }
    return result;
}

int ToolBarLayout::WrapToWidth(int width)
{
    for (Cell& cell : m_cells)
        cell.wrap = false;
    int lines = 1;
    int x = 0;
    int lastWrap = -1;
    const int count = static_cast<int>(m_cells.size());
    auto at = [this](int index) -> Cell& { return m_cells[static_cast<size_t>(index)]; };
    for (int index = 0; index < count; ++index)
    {
        const Cell& cell = at(index);
        if (cell.hidden)
            continue;
        const int cx = cell.separator ? kSeparatorLine : cell.cx;
        if (x + cx <= width)
        {
            x += cx;
            continue;
        }
        int found = -1;
        for (int back = index; back > lastWrap; --back)
            if (at(back).separator)
            {
                found = back;
                break;
            }
        if (found < 0)
            for (int back = index - 1; back > lastWrap; --back)
                if (!at(back).separator && !at(back).hidden)
                {
                    found = back;
                    break;
                }
        if (found < 0)
        {
            x += cx;
            continue;
        }
        at(found).wrap = true;
        ++lines;
        lastWrap = found;
        index = found;
        x = 0;
    }
    return lines;
}

void ToolBarLayout::SizeToLength(int length, bool vertical)
{
    if (!vertical)
    {
        int maximum = length;
        const int target = WrapToWidth(maximum);
        int minimum = 0;
        if (WrapToWidth(minimum) != target)
        {
            while (minimum < maximum)
            {
                const int middle = (minimum + maximum) / 2;
                if (WrapToWidth(middle) == target)
                {
                    maximum = middle;
                }
                else
                {
                    if (minimum == middle)
                    {
                        WrapToWidth(maximum);
                        break;
                    }
                    minimum = middle;
                }
            }
        }
        WrapToWidth(WrappedSize().cx);
        return;
    }
    WrapToWidth(0);
    Extent smallest = WrappedSize();
    WrapToWidth(kUnlimited);
    Extent largest = WrappedSize();
    while (smallest.cx < largest.cx)
    {
        const int middle = (smallest.cx + largest.cx) / 2;
        WrapToWidth(middle);
        const Extent size = WrappedSize();
        if (length < size.cy)
        {
            if (smallest.cx == size.cx && smallest.cy == size.cy)
            {
                WrapToWidth(largest.cx);
                return;
            }
            smallest = size;
        }
        else if (length > size.cy)
        {
            if (largest.cx == size.cx && largest.cy == size.cy)
                return;
            largest = size;
        }
        else
        {
            return;
        }
    }
}

void ToolBarLayout::Extents(bool horizontal, int* sum, int* largest) const
{
    for (const Cell& cell : m_cells)
    {
        if (cell.hidden)
            continue;
        *sum += horizontal ? cell.cx : cell.cy;
        *largest = std::max(*largest, horizontal ? cell.cy : cell.cx);
    }
}
