#pragma once

#include "platform/window/win32/ControlBar.h"

#include <vector>

// The system's status bar as a control bar: pane 0 takes the frame's messages and stretches, the others show
// indicators, whose text is the string of their id and shows only while their command is enabled.
class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)

public:
    bool Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    bool SetIndicators(const UINT* ids, int count);
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const { return m_panes[static_cast<size_t>(index)].id; }
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    bool SetPaneText(int index, const char* text);
    CString GetPaneText(int index) const;

    SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;

protected:
    void OnSize(UINT type, int width, int height);

private:
    struct Pane
    {
        UINT id;
        CString text;
        CString indicator;
        int width;
    };
    void UpdateParts();

    std::vector<Pane> m_panes;

    DECLARE_MESSAGE_MAP()
};
