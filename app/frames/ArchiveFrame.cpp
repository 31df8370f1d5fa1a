/*
 * Runs the child window of an archive, with the tree view on the left and the file pane on the
 * right. LoadFrame picks the title, menu and size and starts the creation, which passes through
 * PreCreateWindow to OnCreate, where CreatePanes builds the panes. After that the frame moves the
 * focus between the two views and passes commands on to them. The pane pointers are shared by
 * these methods, and the methods that use them later check for null.
 */
#include "app/frames/ArchiveFrame.h"

#include "app/frames/ArchivePanes.h"
#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/DocTemplate.h"
#include "platform/window/win32/MDIFrameWnd.h"
#include "platform/window/win32/SplitterWnd.h"
#include "resources/windows/frames_ids.h"

#include <array>

IMPLEMENT_DYNCREATE(CArchiveFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CArchiveFrame, CMDIChildWnd)
ON_WM_CREATE()
ON_COMMAND_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnNextPane)
ON_UPDATE_COMMAND_UI_RANGE(ID_NEXT_PANE, ID_PREV_PANE, OnUpdateNextPane)
END_MESSAGE_MAP()

namespace
{

constexpr UINT kStandardFrameIcon = 31234;

} // namespace

bool CArchiveFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title;
    // The string can hold several parts split by line breaks; the title is the first, so
    // "Archive\nzip" gives "Archive".
    if (title.LoadString(resourceId) && title.Find('\n') >= 0)
        title = title.Left(title.Find('\n'));
    if (context && context->m_pNewDocTemplate)
        m_hMenuShared = context->m_pNewDocTemplate->m_hMenuShared;
    // Only the size is kept: the window goes where the MDI client puts the next one.
    const WindowSize size = CConfiguration::GetWindowSize();
    // Both sides must be stored and positive; otherwise the default rectangle decides. The size is
    // kept here and applied in OnCreate, once the window exists.
    if (size.width != WindowSize::kDefault && size.height != WindowSize::kDefault && size.width > 0 &&
        size.height > 0)
        m_requestedSize = SIZE{size.width, size.height};
    return Create(nullptr, title, style | WS_CHILD, rectDefault, dynamic_cast<CMDIFrameWnd*>(parent), context);
}

bool CArchiveFrame::PreCreateWindow(CREATESTRUCTA& create)
{
    if (!CMDIChildWnd::PreCreateWindow(create))
        return false;
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kStandardFrameIcon));
    // Without the program's own icon the system's standard one is used, so that the class still
    // has an icon.
    if (!icon)
        icon = LoadIconA(nullptr, IDI_APPLICATION);
    create.lpszClass = RegisterWindowClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), icon);
    return true;
}

int CArchiveFrame::OnCreate(CREATESTRUCTA* create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    // Sized before the panes are made, so that they are created in a window that already has its
    // stored size.
    if (m_requestedSize.cx > 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_requestedSize.cx, m_requestedSize.cy,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A result of -1 makes Windows abandon the window, so a frame without its panes is not kept.
    return CreatePanes(ContextOf(create)) ? 0 : -1;
}

bool CArchiveFrame::CreatePanes(CCreateContext* context)
{
    ArchivePanes panes;
    const bool made = CreateArchivePanes(this, context, panes);
    // Stored before the check, so that the members also name what was made when a later step
    // failed.
    m_splitter = panes.splitter;
    m_leftView = panes.tree;
    m_rightPane = panes.right;
    if (!made)
        return false;
    // The right pane is used only after success, as it may be null otherwise.
    m_fileView = m_rightPane->GetFileView();
    SetActiveView(m_leftView, false);
    return true;
}

// With two panes the next one and the previous one are the same, the other pane; the order matters only for the
// pane that is active when neither is.
void CArchiveFrame::OnNextPane(UINT id)
{
    const std::array<CView*, 2> panes{m_leftView, m_fileView};
    if (!panes[0] || !panes[1])
        return;
    const CView* active = GetActiveView();
    const bool previous = id == ID_PREV_PANE;
    // When neither view is active, "next" goes to the tree at 0 and "previous" to the file view at
    // 1.
    size_t next = previous ? panes.size() - 1 : 0;
    for (size_t index = 0; index < panes.size(); ++index)
    {
        // Going back is done by adding size - 1, which keeps the unsigned index from falling below
        // zero: from 0 it is (0 + 1) % 2 = 1, from 1 it is (1 + 1) % 2 = 0.
        if (panes[index] == active)
            next = (index + (previous ? panes.size() - 1 : 1)) % panes.size();
    }
    SetActiveView(panes[next]);
}

void CArchiveFrame::OnUpdateNextPane(CCmdUI* cmdUI)
{
    // The same condition under which OnNextPane does anything.
    cmdUI->Enable(m_leftView && m_fileView);
}

void CArchiveFrame::ActivateFrame(int showState)
{
    // The setting overrides the caller's state for 1 and 2; with other values the caller's state
    // stands.
    switch (CConfiguration::GetNewConfiguration())
    {
    case 1:
        showState = SW_SHOWMAXIMIZED;
        break;
    case 2:
        showState = SW_SHOWMINIMIZED;
        break;
    default:
        break;
    }
    // With -1 the window's show state is left alone and the frame is just activated.
    if (showState != -1)
        ShowWindow(showState);
    MDIActivate();
}

// The panes that are not active still answer the commands of their selection.
bool CArchiveFrame::OnCmdMsg(UINT id, int code, void* extra)
{
    // The active view is asked first, so that it wins when several panes could handle the command.
    // The loop then skips it, so it is not asked twice.
    CView* active = GetActiveView();
    if (active && active->OnCmdMsg(id, code, extra))
        return true;
    for (CView* pane : {static_cast<CView*>(m_leftView), static_cast<CView*>(m_rightPane)})
    {
        if (pane && pane != active && pane->OnCmdMsg(id, code, extra))
            return true;
    }
    // The MDI frame asks the application after this frame.
    return CWnd::OnCmdMsg(id, code, extra);
}
