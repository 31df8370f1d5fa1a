/*
 * Steps through the copied list, skipping bars that are not toolbars, until it runs out.
 */
#include "ui/docking/ControlBarIterator.h"

#include "ui/toolbar/TessaryToolBar.h"

bool CControlBarIterator::Next()
{
    m_toolBar = nullptr;
    while (m_next < m_bars.size() && !m_toolBar)
        m_toolBar = dynamic_cast<CTessaryToolBar*>(m_bars[m_next++]);
    return m_toolBar != nullptr;
}
