#include "app/progress/ProgressView.h"

#include "platform/window/win32/DC.h"

#include <algorithm>
#include <utility>

BEGIN_MESSAGE_MAP(CProgressView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace
{

constexpr int kGap = 2;

} // namespace

void CProgressView::SetRange(int upper)
{
    m_lower = 0;
    m_upper = upper;
    m_position = 0;
    m_blocks = 0;
    if (m_hWnd)
        Invalidate();
}

void CProgressView::SetRange2(int lower, int upper)
{
    if (lower == upper || (lower == m_lower && upper == m_upper))
        return;
    m_lower = lower;
    m_upper = upper;
    m_position = std::clamp(m_position, std::min(lower, upper), std::max(lower, upper));
    m_blocks = 0;
    if (m_hWnd)
        Invalidate();
}

int CProgressView::SetStep(int step)
{
    return std::exchange(m_step, step);
}

int CProgressView::SetPosition(int position, bool wrap)
{
    const int old = m_position;
    if (m_upper > m_lower)
    {
        if (wrap && position > m_upper)
            position = m_lower + (position - m_lower) % (m_upper - m_lower);
        position = std::clamp(position, m_lower, m_upper);
    }
    if (position == old)
        return old;
    m_position = position;

    const int blocks = CountBlocks(position);
    if (blocks != m_blocks)
    {
        const int before = m_blocks;
        m_blocks = blocks;
        if (m_hWnd)
            DrawBlocks(before, blocks);
    }
    return old;
}

CProgressView::Geometry CProgressView::Measure() const
{
    Geometry geometry{};
    if (!m_hWnd)
        return geometry;
    geometry.inside = GetClientRect();
    InflateRect(&geometry.inside, -1, -1);
    const int width = geometry.inside.right - geometry.inside.left;
    const int height = geometry.inside.bottom - geometry.inside.top;
    const bool vertical = m_style & kVertical;
    geometry.length = std::max(0, vertical ? height : width);
    geometry.blockSize = std::max(1, 2 * (vertical ? width : height) / 3);
    geometry.pitch = geometry.blockSize + kGap;
    return geometry;
}

int CProgressView::CountBlocks(int position) const
{
    const Geometry geometry = Measure();
    if (m_upper == m_lower || geometry.length == 0)
        return 0;
    const int done = MulDiv(geometry.length, position - m_lower, m_upper - m_lower);
    return std::max(0, (geometry.blockSize + done + 1) / geometry.pitch);
}

RECT CProgressView::BlockRect(const Geometry& geometry, int block) const
{
    // A solid bar has no gaps: each block takes its gap too.
    const int size = (m_style & kSolid) ? geometry.pitch : geometry.blockSize;
    const int start = block * geometry.pitch;
    const int end = std::min(start + size, geometry.length);
    RECT rect = geometry.inside;
    if (m_style & kVertical)
    {
        rect.bottom = geometry.inside.bottom - start;
        rect.top = geometry.inside.bottom - end;
    }
    else
    {
        rect.left = geometry.inside.left + start;
        rect.right = geometry.inside.left + end;
    }
    return rect;
}

void CProgressView::DrawBlocks(int first, int last)
{
    CClientDC dc(this);
    Paint(dc.m_hDC, first, last);
}

void CProgressView::Paint(HDC dc, int first, int last) const
{
    const Geometry geometry = Measure();
    const bool fill = last >= first;
    const HBRUSH brush = GetSysColorBrush(fill ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    for (int block = std::min(first, last); block < std::max(first, last); ++block)
    {
        const RECT rect = BlockRect(geometry, block);
        if (rect.right > rect.left && rect.bottom > rect.top)
            FillRect(dc, &rect, brush);
    }
}

void CProgressView::OnPaint()
{
    CPaintDC dc(this);
    RECT client = GetClientRect();
    FillRect(dc.m_hDC, &client, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc.m_hDC, &client, BDR_SUNKENOUTER, BF_RECT);
    Paint(dc.m_hDC, 0, m_blocks);
}
