/*
 * Gives the view a fixed scroll area of 100 by 100 pixels.
 */
#include "app/documents/StyleTextView.h"

IMPLEMENT_DYNCREATE(CStyleTextView, CScrollView)

void CStyleTextView::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    SetScrollSizes(MM_TEXT, SIZE{100, 100});
}
