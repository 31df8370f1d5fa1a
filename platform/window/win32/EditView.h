#pragma once

#include "platform/window/win32/View.h"

constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_SELECT_ALL = 0xE12A;
constexpr UINT ID_EDIT_UNDO = 0xE12B;

// A view that is the system's multi-line edit control, with the Edit menu's commands.
class CEditView : public CView
{
    DECLARE_DYNCREATE(CEditView)

public:
    CEditView() = default;
    void OnDraw(CDC*) override {}
    void SetText(const char* text) { SetWindowText(text); }
    CString GetText() const { return GetWindowText(); }
    DWORD GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    LRESULT OnPaintItself(WPARAM, LPARAM) { return Default(); }
    void OnEditCommand(UINT id);
    void OnUpdateNeedSelection(CCmdUI* cmdUI);
    void OnUpdatePaste(CCmdUI* cmdUI);
    void OnUpdateUndo(CCmdUI* cmdUI);
    void OnUpdateSelectAll(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};
