#pragma once

#include "platform/window/win32/RectTracker.h"

class CNListView;

// The rubber band of the list: every change of its rectangle selects what it covers.
class CListRectTracker : public CRectTracker
{
public:
    // `toggle`: Ctrl was held at the press, so the band flips what it crosses.
    CListRectTracker(CNListView* view, bool toggle) : m_view(view), m_toggle(toggle) {}

private:
    void OnChangedRect(const RECT& old) override;

    CNListView* m_view;
    bool m_toggle;
};
