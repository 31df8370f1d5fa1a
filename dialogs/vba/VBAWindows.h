#pragma once

#include "platform/window/win32/Document.h"
#include "platform/window/win32/ScrollView.h"
#include "platform/window/win32/Wnd.h"

// The windows, document and views of a macro-editing environment that the program never opens: they exist so
// that their classes can be named and made, and do nothing else.

class CVBAEditWindow : public CWnd
{
    DECLARE_DYNAMIC(CVBAEditWindow)
};

class CVBAObjectBrowserWindow : public CWnd
{
    DECLARE_DYNAMIC(CVBAObjectBrowserWindow)
};

class CVBAProjectWindow : public CWnd
{
    DECLARE_DYNAMIC(CVBAProjectWindow)
};

class CVBAPropertyWindow : public CWnd
{
    DECLARE_DYNAMIC(CVBAPropertyWindow)
};

// A new document succeeds as the base's does; there is nothing to store or load.
class CVBAFormDocument : public CDocument
{
    DECLARE_DYNCREATE(CVBAFormDocument)
};

// The three views draw nothing over a page of 100 by 100.
class CVBAScrollView : public CScrollView
{
    DECLARE_DYNAMIC(CVBAScrollView)

public:
    static constexpr SIZE kSize{100, 100};

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
};

class CVBAFormView : public CVBAScrollView
{
    DECLARE_DYNCREATE(CVBAFormView)
};

class CVBAProjectView : public CVBAScrollView
{
    DECLARE_DYNCREATE(CVBAProjectView)
};

class CVBAPropertyView : public CVBAScrollView
{
    DECLARE_DYNCREATE(CVBAPropertyView)
};
