#pragma once

#include "ui/customize/CustomizeFrame.h"
#include "ui/customize/ToolbarCommandPage.h"
#include "ui/customize/ToolbarGeneralPage.h"
#include "ui/customize/ToolbarKeyboardPage.h"
#include "ui/icons/Icon.h"
#include "ui/menus/MenuTrackInterface.h"
#include "ui/menus/MyMenu.h"
#include "ui/sheets/NPropertySheet.h"
#include "ui/toolbar/CustomizeInterface.h"

class CAcceleratorOwner;
class CCommandManager;
class CIcon;

// The Customize sheet. While it runs every bar of the frame is in customisation mode: a click selects a
// cell, a drag moves it within or between bars or off them all, and a right click offers the cell's commands.
class CCustomizePropertySheet : public CNPropertySheet, public CCustomizeInterface
{
public:
    static constexpr UINT kMoveCursor = 1002;
    static constexpr UINT kCopyCursor = 1003;
    static constexpr UINT kNoDropCursor = 1004;

    CCustomizePropertySheet(CCommandManager* commands, CCustomizeFrame* frame, CWnd* parent);
    ~CCustomizePropertySheet() override;

    static CCustomizePropertySheet* GetOpenSheet();

    INT_PTR DoModal() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG* message) override;
    // Escape closes the sheet as OK does: closing keeps the changes.
    bool TranslateEscape(const MSG* message);

    void SelectCell(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar) override;
    void DragCell(POINT screenPoint, AFX_TBBUTTONX* cell, CMenuTrackInterface* bar, int index, int copy,
                  UINT keyFlags) override;
    int ShowContextMenu(int x, int y, const RECT* exclude) override;
    CWnd* GetOwnerSheet() override { return this; }

    void GetSelection(AFX_TBBUTTONX** cell, CMenuTrackInterface** bar) const;
    void SetSelection(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar);
    void ClearSelectionOfBar(CMenuTrackInterface* bar, bool always);
    void SuspendHook(bool suspend) { m_hookSuspended = suspend; }
    void EndDrag(CCellDragRecord* record);
    // Where a drag at the screen point would drop, as the bar under it says.
    void EvaluateDrop(POINT screenPoint, CCellDragRecord& record, bool copy);

    bool OnCmdMsg(UINT id, int code, void* extra) override;
    CToolbarKeyboardPage& GetKeyboardPage() { return m_keyboard; }
    CToolbarGeneralPage& GetGeneralPage() { return m_general; }
    CToolbarCommandPage& GetCommandPage() { return m_command; }
    CCustomizeFrame* GetFrame() const { return m_frame; }
    bool IsHookSuspended() const { return m_hookSuspended; }

    // Opens the icon editor on an icon; null when it was cancelled. The program sets it at start-up: the
    // editor is no part of this library.
    using ButtonImageEditor = CRefPtr<CIcon> (*)(CIcon* icon, CWnd* parent);
    static void SetButtonImageEditor(ButtonImageEditor editor);

protected:
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnClose(WPARAM wParam, LPARAM lParam);

private:
    void EditButtonImage(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar);
    void SetDropMark(CMenuTrackInterface* bar, int index);
    bool RunCommand(UINT id);
    bool UpdateCommand(UINT id, CCmdUI* state);
    static LRESULT CALLBACK MouseHook(int code, WPARAM wParam, LPARAM lParam);
    // The dialog manager's loop runs the sheet: its keys reach the sheet and the capture field through this.
    static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);
    bool ForwardMouse(UINT message, const MOUSEHOOKSTRUCT& info);

    CToolbarGeneralPage m_general;
    CToolbarCommandPage m_command;
    CToolbarKeyboardPage m_keyboard;
    CCommandManager* m_commands;
    CCustomizeFrame* m_frame;
    CRefPtr<CMyMenu> m_contextMenu;
    bool m_hookSuspended = false;
    bool m_settingSelection = false;
    AFX_TBBUTTONX* m_selectedCell = nullptr;
    CMenuTrackInterface* m_selectedBar = nullptr;
    CMenuTrackInterface* m_markBar = nullptr;
    int m_markIndex = -1;
    HHOOK m_hook = nullptr;
    HHOOK m_filter = nullptr;

    DECLARE_MESSAGE_MAP()
};
