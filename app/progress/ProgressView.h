#pragma once

#include "platform/window/win32/Wnd.h"

// A progress bar of blocks, painted by ourselves on a static control of a dialog, which is subclassed. Moving it
// paints only the blocks that appear or go.
class CProgressView : public CWnd
{
public:
    static constexpr int kSolid = 1;
    static constexpr int kVertical = 4;

    explicit CProgressView(int style = 0) : m_style(style) {}

    // Also puts the bar back to 0.
    void SetRange(int upper);
    void SetRange2(int lower, int upper);
    int SetPos(int position) { return SetPosition(position, false); }
    int OffsetPos(int delta) { return SetPosition(m_position + delta, false); }
    // Returns the old step.
    int SetStep(int step);
    // Wraps round into the range.
    int StepIt() { return SetPosition(m_position + m_step, true); }

    int GetPos() const { return m_position; }
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    int GetBlockCount() const { return m_blocks; }

    // How many blocks a position fills in the window as it is now.
    int CountBlocks(int position) const;

private:
    struct Geometry
    {
        RECT inside;
        int length;
        int blockSize;
        // From the start of one block to that of the next.
        int pitch;
    };

    int SetPosition(int position, bool wrap);
    Geometry Measure() const;
    RECT BlockRect(const Geometry& geometry, int block) const;
    // Fills the blocks from `first` up to `last` (not included), or erases them when `last` is below `first`.
    void DrawBlocks(int first, int last);
    void Paint(HDC dc, int first, int last) const;

    void OnPaint();
    BOOL OnEraseBkgnd(HDC) { return TRUE; }

    int m_style;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_step = 0;
    int m_blocks = 0;

    DECLARE_MESSAGE_MAP()
};
