// The main frame as the Customize sheet sees it: its toolbars, the bars made there, and the icon editor.

#include "app/frames/MainFrame.h"

#include "dialogs/icons/IconEditorDialog.h"
#include "platform/window/win32/DockBar.h"
#include "ui/icons/Icon.h"
#include "ui/toolbar/ToolbarOptions.h"

#include <algorithm>

void CMainFrame::SetCustomizeSheet(CCustomizeInterface* sheet)
{
    for (CTessaryToolBar* bar : GetToolBars())
        bar->SetCustomizeInterface(sheet);
}

// Takes the toolbars among the frame's control bars, leaving out others such as the status bar,
// then adds the custom bars not yet listed. The search keeps a bar known to both from appearing
// twice.
std::vector<CTessaryToolBar*> CMainFrame::GetToolBars()
{
    std::vector<CTessaryToolBar*> bars;
    for (CControlBar* bar : GetControlBars())
        if (auto* toolbar = dynamic_cast<CTessaryToolBar*>(bar))
            bars.push_back(toolbar);
    for (const auto& custom : m_customBars)
        if (std::ranges::find(bars, custom.get()) == bars.end())
            bars.push_back(custom.get());
    return bars;
}

void CMainFrame::ShowToolBar(CTessaryToolBar* bar, bool show)
{
    ShowControlBar(bar, show);
}

void CMainFrame::AddToolBar(CTessaryToolBar* bar, POINT where)
{
    // From here m_customBars owns the bar and will delete it, so the caller must not.
    m_customBars.emplace_back(bar);
    FloatControlBar(bar, where, CBRS_ALIGN_TOP);
}

// The order counts: the frame lets go of the bar, its window is destroyed, and only then does
// erase_if delete a custom bar's object. After that the caller's pointer is dead.
void CMainFrame::DeleteToolBar(CTessaryToolBar* bar)
{
    RemoveControlBar(bar);
    bar->DestroyWindow();
    std::erase_if(m_customBars, [bar](const auto& custom) { return custom.get() == bar; });
}

bool CMainFrame::IsToolBarFloating(CTessaryToolBar* bar)
{
    return IsFloating(bar);
}

CRefPtr<CIcon> CMainFrame::EditButtonImage(CIcon* icon, CWnd* parent)
{
    CIconEditorDialog editor(icon, parent);
    editor.SetKeepOriginal(true);
    if (editor.DoModal() != IDOK)
        return nullptr;
    return editor.GetEditedIcon();
}
