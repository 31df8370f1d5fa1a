#include "ui/icons/TessaryIconSizeIterator.h"

bool CTessaryIconSizeIterator::Next()
{
    if (m_current < static_cast<int>(m_sizes.size()))
        ++m_current;
    return m_current < static_cast<int>(m_sizes.size());
}

SIZE CTessaryIconSizeIterator::GetSize() const
{
    const sizeInfo& size = m_sizes.at(static_cast<size_t>(m_current));
    return {size.cx, size.cy};
}

int CTessaryIconSizeIterator::GetDepth() const
{
    return m_sizes.at(static_cast<size_t>(m_current)).bitsPerPixel;
}
