/*
 * Provides the result list with settings, sorting and a drop target tied to its window. Sorting
 * goes through m_sortKeys, which is begun before the comparisons and ended after them.
 */
#include "dialogs/find/FindDialogFileView.h"

#include "dialogs/listing/ListSettings.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/OleDropTarget.h"

IMPLEMENT_DYNCREATE(CFindDialogFileView, CNListView)

BEGIN_MESSAGE_MAP(CFindDialogFileView, CNListView)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFindDialogFileView::CFindDialogFileView() = default;
// Defined here because the header only declares COleDropTarget, and unique_ptr needs the full type
// to delete it.
CFindDialogFileView::~CFindDialogFileView() = default;

void CFindDialogFileView::OnInitialUpdate()
{
    CNListView::OnInitialUpdate();
    if (!m_dropTarget)
        m_dropTarget = std::make_unique<COleDropTarget>();
    // A repeated update keeps the same target object and registers it again.
    m_dropTarget->Register(this);
    ApplyListSettings(*this);
}

bool CFindDialogFileView::IsDropTargetRegistered() const
{
    // The last test keeps two null handles from counting as a match.
    return m_dropTarget && m_dropTarget->GetWindowHandle() == m_hWnd && m_hWnd;
}

void CFindDialogFileView::OnDestroy()
{
    // Revoked while the window still exists, before the base class handles its destruction.
    if (m_dropTarget)
        m_dropTarget->Revoke();
    CNListView::OnDestroy();
}

void CFindDialogFileView::OnBeginSort()
{
    m_sortKeys.Begin(static_cast<size_t>(GetItemCount()));
}

int CFindDialogFileView::CompareItems(CObject* a, CObject* b, int column)
{
    return m_sortKeys.Compare(a, b, column);
}
