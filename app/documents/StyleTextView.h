#pragma once

#include "platform/window/win32/ScrollView.h"

// An empty scroll view; nothing makes one yet.
class CStyleTextView : public CScrollView
{
    DECLARE_DYNCREATE(CStyleTextView)

public:
    CStyleTextView() = default;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
};
