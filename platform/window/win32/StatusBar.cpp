#include "platform/window/win32/StatusBar.h"

#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/FrameWnd.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace
{

// Updates an indicator pane: a disabled one shows nothing.
class CStatusCmdUI : public CCmdUI
{
public:
    explicit CStatusCmdUI(CStatusBar* bar) : m_bar(bar) {}
    void Enable(bool on) override
    {
        m_bEnableChanged = true;
        m_enabled = on;
    }
    void SetCheck(int) override {}
    void SetRadio(bool) override {}
    void SetText(const char* text) override { m_text = text; }

    CStatusBar* m_bar;
    bool m_enabled = true;
    CString m_text;
};

} // namespace

bool CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_dwStyle = style & CBRS_ALIGN_ANY;
    const DWORD windowStyle = (style & ~CBRS_ALIGN_ANY) | WS_CHILD | CCS_NOPARENTALIGN | CCS_NORESIZE |
                              CCS_NODIVIDER | SBARS_SIZEGRIP;
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, RECT{0, 0, 0, 0}, parent, id))
        return false;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
    return true;
}

bool CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_panes.clear();
    CClientDC dc(this);
    const HGDIOBJ oldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    for (int index = 0; index < count; ++index)
    {
        Pane pane{ids[index], CString(), CString(), 0};
        if (pane.id != ID_SEPARATOR)
        {
            pane.indicator.LoadString(pane.id);
            pane.text = pane.indicator;
            pane.width = dc.GetTextExtent(pane.indicator, pane.indicator.GetLength()).cx + 12;
        }
        m_panes.push_back(pane);
    }
    dc.SelectObject(oldFont);
    UpdateParts();
    for (int index = 0; index < count; ++index)
        SetPaneText(index, m_panes[static_cast<size_t>(index)].text);
    return true;
}

void CStatusBar::UpdateParts()
{
    if (m_panes.empty())
        return;
    // The parts are given by their right edges; the first stretches over what the others leave.
    const RECT client = GetClientRect();
    std::vector<int> edges(m_panes.size());
    int right = client.right - GetSystemMetrics(SM_CXVSCROLL);
    for (size_t index = m_panes.size() - 1; index > 0; --index)
    {
        edges[index] = right;
        right -= m_panes[index].width;
    }
    edges[0] = m_panes.size() == 1 ? -1 : right;
    edges.back() = -1;
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void CStatusBar::OnSize(UINT type, int width, int height)
{
    CControlBar::OnSize(type, width, height);
    UpdateParts();
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t index = 0; index < m_panes.size(); ++index)
    {
        if (m_panes[index].id == id)
            return static_cast<int>(index);
    }
    return -1;
}

bool CStatusBar::SetPaneText(int index, const char* text)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_panes[static_cast<size_t>(index)].text = text;
    return SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)) != 0;
}

CString CStatusBar::GetPaneText(int index) const
{
    const auto length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(index)));
    std::vector<char> text(length + 1u);
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

SIZE CStatusBar::CalcFixedLayout(bool, bool)
{
    CClientDC dc(this);
    const HGDIOBJ oldFont = dc.SelectObject(reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    const TEXTMETRICA metrics = dc.GetTextMetrics();
    dc.SelectObject(oldFont);
    return SIZE{32767, metrics.tmHeight + 2 * GetSystemMetrics(SM_CYBORDER) + 6};
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, bool)
{
    CStatusCmdUI state(this);
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex)
    {
        Pane& pane = m_panes[state.m_nIndex];
        if (pane.id == ID_SEPARATOR)
            continue;
        state.m_nID = pane.id;
        state.m_enabled = true;
        state.m_text = pane.indicator;
        // Indicators have no commands to run: only their own update greys them.
        state.DoUpdate(target, false);
        const CString text = state.m_enabled ? state.m_text : CString();
        if (text != pane.text)
            SetPaneText(static_cast<int>(state.m_nIndex), text);
    }
}
