#include "ui/docking/MyDockBar.h"

RECT CMyDockBar::GetInsideMargins() const
{
    if (m_bFloating)
        return {0, 0, 0, 0};
    return {2, 1, 2, 2};
}
