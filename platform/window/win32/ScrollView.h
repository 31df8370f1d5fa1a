#pragma once

#include "platform/window/win32/View.h"

// A view larger than its window: the scroll bars move the picture, and OnPrepareDC moves the origin so that
// OnDraw draws in the document's own coordinates. Only MM_TEXT is offered.
class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)

public:
    // A page or line of 0 takes a tenth of the total, or a tenth of the page.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = {0, 0}, SIZE line = {0, 0});
    SIZE GetTotalSize() const { return m_total; }
    POINT GetScrollPosition() const;
    void ScrollToPosition(POINT position);
    void OnPrepareDC(CDC* dc) override;

protected:
    CScrollView() = default;
    void OnSize(UINT type, int width, int height);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);

private:
    void UpdateBars();
    void Scroll(int bar, UINT code);
    int Limit(int bar) const;

    int m_mapMode = MM_TEXT;
    SIZE m_total{0, 0};
    SIZE m_page{0, 0};
    SIZE m_line{0, 0};

    DECLARE_MESSAGE_MAP()
};
