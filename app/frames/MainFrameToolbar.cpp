/*
 * Gives all the frame's toolbars one image size, then lays the frame out again.
 */
#include "app/frames/MainFrame.h"

#include "ui/toolbar/ToolbarOptions.h"

#include <algorithm>

void CMainFrame::SetToolbarButtonSize(int size)
{
    // Other sizes fall to one of the two: 40 becomes 32, and 24 becomes 16.
    const int side = size >= 32 ? 32 : 16;
    SetLargeToolbarButtons(side == 32);
    std::vector<CTessaryToolBar*> bars = GetToolBars();
    if (std::ranges::find(bars, &m_toolBar) == bars.end())
        bars.push_back(&m_toolBar);
    for (CTessaryToolBar* bar : bars)
    {
        bar->SetImageSize(side, side);
        // A bar without a window only keeps the size.
        if (bar->m_hWnd)
            bar->RecalcCells();
    }
    if (m_hWnd)
        RecalcLayout();
}
