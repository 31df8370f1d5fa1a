#include "platform/window/win32/EditView.h"

IMPLEMENT_DYNCREATE(CEditView, CView)

BEGIN_MESSAGE_MAP(CEditView, CView)
// The control paints itself.
ON_MESSAGE(WM_PAINT, OnPaintItself)
ON_COMMAND_RANGE(ID_EDIT_CLEAR, ID_EDIT_UNDO, OnEditCommand)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedSelection)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateSelectAll)
END_MESSAGE_MAP()

bool CEditView::PreCreateWindow(CREATESTRUCTA& create)
{
    create.lpszClass = "EDIT";
    create.style |= ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_NOHIDESEL | WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(create);
}

void CEditView::OnEditCommand(UINT id)
{
    switch (id)
    {
    case ID_EDIT_CLEAR:
        SendMessage(WM_CLEAR);
        break;
    case ID_EDIT_COPY:
        SendMessage(WM_COPY);
        break;
    case ID_EDIT_CUT:
        SendMessage(WM_CUT);
        break;
    case ID_EDIT_PASTE:
        SendMessage(WM_PASTE);
        break;
    case ID_EDIT_SELECT_ALL:
        SendMessage(EM_SETSEL, 0, -1);
        break;
    case ID_EDIT_UNDO:
        SendMessage(EM_UNDO);
        break;
    default:
        break;
    }
}

void CEditView::OnUpdateNeedSelection(CCmdUI* cmdUI)
{
    const DWORD selection = GetSel();
    cmdUI->Enable(LOWORD(selection) != HIWORD(selection));
}

void CEditView::OnUpdatePaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT) != 0);
}

void CEditView::OnUpdateUndo(CCmdUI* cmdUI)
{
    cmdUI->Enable(SendMessage(EM_CANUNDO) != 0);
}

void CEditView::OnUpdateSelectAll(CCmdUI* cmdUI)
{
    cmdUI->Enable(GetWindowTextLengthA(m_hWnd) > 0);
}
