/*
 * Passes each band change on to the list, which updates the selection.
 */
#include "ui/views/ListRectTracker.h"

#include "ui/views/NListView.h"

void CListRectTracker::OnChangedRect(const RECT& old)
{
    m_view->UpdateBandSelection(m_rect, old, m_toggle);
}
