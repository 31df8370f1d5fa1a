#include "app/frames/MainFrame.h"

#include "ui/toolbar/ToolbarOptions.h"

void CMainFrame::SetToolbarButtonSize(int size)
{
    const bool large = size >= 32;
    SetLargeToolbarButtons(large);
    m_toolBar.SetImageSize(large ? 32 : 16, large ? 32 : 16);
    if (!m_toolBar.m_hWnd)
        return;
    m_toolBar.RecalcCells();
    RecalcLayout();
}
