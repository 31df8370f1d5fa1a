/*
 * Runs the modal sheet in which a frame's bars are rearranged. The frame is disabled meanwhile, so
 * a thread mouse hook finds the bar under the pointer and posts the mouse message on to it.
 * SelectCell records the chosen cell and its bar, a pair that the context menu commands, the
 * Commands page and the drag code share. DragCell pumps its own message loop until a drop or a
 * cancel, and EndDrag then changes the bars. A second hook feeds keys to the sheet. Both hook
 * callbacks are static and find the sheet through a file-wide pointer.
 */
#include "ui/customize/CustomizePropertySheet.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DockBar.h"
#include "platform/window/win32/MessageMap.h"
#include "resources/strings/commands.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/customize/AcceleratorOwner.h"
#include "ui/toolbar/TessaryToolBar.h"

namespace
{
// Set by the constructor and cleared by the destructor. The hook callbacks get no object from
// Windows, so this is their way to the sheet.
CCustomizePropertySheet* g_openSheet = nullptr;
// Shared by all sheets of the process. While it is null, the command that edits an image does
// nothing.
CCustomizePropertySheet::ButtonImageEditor g_imageEditor = nullptr;
constexpr UINT kCaption = IDS_CUSTOMIZE_CAPTION;
// What a floating bar's frame is told when the window it belongs with is activated or deactivated.
constexpr UINT kFloatStatus = 0x036D;
constexpr WPARAM kFloatActivate = 0x01;
constexpr WPARAM kFloatDeactivate = 0x02;
// The framework image shown for a cell without an icon of its own.
constexpr int kBlankButtonImage = 38;

// Null when the window has no permanent CWnd or when that object is not a bar, so callers can pass
// whatever window lies under the pointer.
CMenuTrackInterface* TrackInterfaceOf(HWND window)
{
    return dynamic_cast<CMenuTrackInterface*>(CWnd::FromHandlePermanent(window));
}

HWND WindowOf(CMenuTrackInterface* bar)
{
    // The interface is no CWnd itself, so this casts sideways to the window class of the same
    // object. A bar that is no window gives a null handle.
    auto* window = dynamic_cast<CWnd*>(bar);
    return window ? window->m_hWnd : nullptr;
}

// The deepest visible window under the point, or the one that holds the capture.
HWND TargetWindow(POINT screen)
{
    // A captured window gets the mouse wherever the pointer is, so it wins over the position.
    if (HWND capture = GetCapture())
        return capture;
    HWND window = GetDesktopWindow();
    for (;;)
    {
        POINT local = screen;
        ScreenToClient(window, &local);
        // Only invisible windows are skipped. Disabled ones must be found, since the frame and its
        // bars are disabled while the sheet runs. A result equal to the parent means that no child
        // lies there, which ends the descent.
        HWND child = ChildWindowFromPointEx(window, local, CWP_SKIPINVISIBLE);
        if (!child || child == window)
            return window;
        window = child;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CCustomizePropertySheet, CNPropertySheet)
ON_MESSAGE(WM_ACTIVATE, OnActivate)
ON_MESSAGE(WM_CLOSE, OnClose)
END_MESSAGE_MAP()

CCustomizePropertySheet::CCustomizePropertySheet(CCommandManager* commands, CCustomizeFrame* frame,
                                                 CWnd* parent)
    : CNPropertySheet(kCaption, parent), m_general(commands, frame), m_command(commands, frame),
      m_keyboard(commands, frame->GetAccelerators()), m_commands(commands), m_frame(frame)
{
    // The pages are members built from the parameter, not from m_frame, which is declared after
    // them and has no value yet when they are constructed. The frame must not be null, as its
    // accelerators are read there.
    AddPage(&m_general);
    AddPage(&m_command);
    AddPage(&m_keyboard);
    g_openSheet = this;
}

void CCustomizePropertySheet::SetButtonImageEditor(ButtonImageEditor editor)
{
    g_imageEditor = editor;
}

CCustomizePropertySheet::~CCustomizePropertySheet()
{
    // The mouse hook lasts from OnInitDialog until here, whereas the message filter is already
    // removed when DoModal returns.
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    m_hook = nullptr;
    // A sheet constructed later has replaced the pointer, and its entry must stay.
    if (g_openSheet == this)
        g_openSheet = nullptr;
    // The frame is used here once more, so it has to outlive the sheet.
    m_frame->SetCustomizeSheet(nullptr);
}

CCustomizePropertySheet* CCustomizePropertySheet::GetOpenSheet()
{
    return g_openSheet;
}

INT_PTR CCustomizePropertySheet::DoModal()
{
    m_frame->SetCustomizeSheet(this);
    // The filter has to be in place before the modal loop starts, as it is called from within that
    // loop.
    m_filter = SetWindowsHookExA(WH_MSGFILTER, MessageFilter, nullptr, GetCurrentThreadId());
    const INT_PTR result = CNPropertySheet::DoModal();
    if (m_filter)
        UnhookWindowsHookEx(m_filter);
    m_filter = nullptr;
    // Drops the selection while the frame still knows the sheet, so that no toolbar keeps a cell
    // marked after closing. The Commands page ignores the call once its window is gone.
    SelectCell(nullptr, nullptr);
    m_frame->SetCustomizeSheet(nullptr);
    return result;
}

bool CCustomizePropertySheet::OnInitDialog()
{
    // There is no Cancel button: drags and commands change the bars at once, so closing has
    // nothing to take back.
    SetButtonMask(kButtonOK | kButtonHelp);
    m_hook = SetWindowsHookExA(WH_MOUSE, MouseHook, nullptr, GetCurrentThreadId());
    return CNPropertySheet::OnInitDialog();
}

bool CCustomizePropertySheet::PreTranslateMessage(MSG* message)
{
    if (CNPropertySheet::PreTranslateMessage(message))
        return true;
    return TranslateEscape(message);
}

// Reached from PreTranslateMessage and from the message filter, whichever sees the key first.
// False leaves the key to normal handling, as happens when the OK button is disabled.
bool CCustomizePropertySheet::TranslateEscape(const MSG* message)
{
    if (message->message == WM_KEYDOWN && (message->wParam == VK_ESCAPE || message->wParam == VK_CANCEL))
    {
        // Closing keeps what was changed: Escape is OK here.
        HWND ok = ::GetDlgItem(m_hWnd, IDOK);
        if (!ok || ::IsWindowEnabled(ok))
        {
            SendMessage(WM_COMMAND, IDOK);
            return true;
        }
    }
    return false;
}

// Selection

void CCustomizePropertySheet::GetSelection(AFX_TBBUTTONX** cell, CMenuTrackInterface** bar) const
{
    // Either pointer may be null when the caller wants just the other half.
    if (cell)
        *cell = m_selectedCell;
    if (bar)
        *bar = m_selectedBar;
}

// Changes the pair without telling the Commands page; SelectCell does that as well. The page
// itself calls this one when a command is picked in its list, because ShowSelection would clear
// that list choice.
void CCustomizePropertySheet::SetSelection(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar)
{
    AFX_TBBUTTONX* oldCell = m_selectedCell;
    CMenuTrackInterface* oldBar = m_selectedBar;
    // The new pair is stored before the old bar is called, so code that asks during the call
    // already sees the new selection.
    m_selectedCell = cell;
    m_selectedBar = bar;
    if (oldBar && oldCell != cell)
    {
        // The bar tells us of its deselection in turn; that echo changes nothing.
        m_settingSelection = true;
        // The old bar may have moved on by itself. If a click took it from cell A to cell B, it
        // already holds B, and deselecting it now would lose the new choice.
        if (auto* toolbar = dynamic_cast<CTessaryToolBar*>(oldBar))
            if (toolbar->GetSelectedCell() == oldCell)
                toolbar->SelectCell(nullptr);
        m_settingSelection = false;
    }
}

void CCustomizePropertySheet::SelectCell(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar)
{
    // SetSelection is deselecting the old bar. Handling its report would wipe the selection that
    // was just stored.
    if (m_settingSelection)
        return;
    // A bar that drops its selection clears ours only when it held it.
    if (!cell && bar && bar != m_selectedBar)
        return;
    // A null cell goes with a null bar, so the comparison below does not take two empty selections
    // for different ones.
    if (!cell)
        bar = nullptr;
    if (cell != m_selectedCell || bar != m_selectedBar)
    {
        SetSelection(cell, bar);
        m_command.ShowSelection(cell);
    }
}

// With always set, the bar is ignored and whatever is selected goes.
void CCustomizePropertySheet::ClearSelectionOfBar(CMenuTrackInterface* bar, bool always)
{
    if (always || bar == m_selectedBar)
        SelectCell(nullptr, nullptr);
}

// Dragging

void CCustomizePropertySheet::SetDropMark(CMenuTrackInterface* bar, int index)
{
    // Called for each mouse move of a drag, so an unchanged mark returns before any bar is asked
    // to redraw.
    if (bar == m_markBar && index == m_markIndex)
        return;
    // An index of -1 removes a mark. The old bar needs that only when the pointer leaves it;
    // within one bar the new index replaces the old.
    if (bar != m_markBar && m_markBar)
        m_markBar->SetInsertMark(-1);
    m_markBar = bar;
    m_markIndex = index;
    if (bar)
        bar->SetInsertMark(index);
}

void CCustomizePropertySheet::EvaluateDrop(POINT screenPoint, CCellDragRecord& record, bool copy)
{
    HWND window = TargetWindow(screenPoint);
    if (window == m_hWnd)
    {
        // While the sheet holds the capture, the window under the point decides.
        ReleaseCapture();
        // With the capture released, the search goes by position. The capture must be taken back
        // right after, because the loop in DragCell runs only as long as the sheet holds it.
        window = TargetWindow(screenPoint);
        SetCapture(m_hWnd);
    }
    CMenuTrackInterface* bar = TrackInterfaceOf(window);
    int answer = -1;
    if (bar)
    {
        POINT local = screenPoint;
        ScreenToClient(window, &local);
        // The bar gets the record itself, so it can note the outcome there for EndDrag besides
        // returning the index for the mark.
        answer = bar->GetDropIndex(local.x, local.y, &record);
    }
    else
    {
        // Off every bar the outcome is action 4, with which EndDrag deletes a cell that came from
        // a bar.
        record.action = 4;
        record.target = nullptr;
        record.dropIndex = -1;
    }
    SetDropMark(bar, answer);
    // The copy flag picks the cursor and nothing else. Whether a new button is made depends on the
    // record having no source bar. An answer of -1 shows the no-drop cursor even where releasing
    // would remove the cell.
    const UINT cursor = answer == -1 ? kNoDropCursor : copy ? kCopyCursor : kMoveCursor;
    if (HCURSOR shape = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(cursor)))
        SetCursor(shape);
}

void CCustomizePropertySheet::DragCell(POINT screenPoint, AFX_TBBUTTONX* cell, CMenuTrackInterface* bar,
                                       int index, int copy, UINT keyFlags)
{
    // One capture at a time: a drag that is already running, or another control's tracking, is not
    // disturbed.
    if (GetCapture())
        return;
    CCellDragRecord record;
    record.cell = cell;
    // Action 0 makes EndDrag change nothing, so a press and release without a mouse move leaves
    // the bars as they were.
    record.action = 0;
    if (bar)
    {
        // Without a bar the cell comes from the command list, and the record keeps no source.
        record.source = bar;
        record.sourceIndex = index;
        record.start = screenPoint;
        ScreenToClient(WindowOf(bar), &record.start);
    }
    record.dropIndex = record.sourceIndex;
    SetCapture(m_hWnd);
    SetDropMark(nullptr, -1);
    // Zero in the low byte asks for an answer at once, before the first move. The Commands page
    // passes 1 for a press that has just selected its item, so that the cursor stays until the
    // mouse moves.
    if ((keyFlags & 0xFF) == 0)
        EvaluateDrop(screenPoint, record, copy != 0);
    MSG message{};
    // Another window taking the capture ends the loop, and the drag is then cancelled below. The
    // mouse hook leaves these messages alone, since the capture window is the sheet, which is
    // enabled.
    while (GetCapture() == m_hWnd)
    {
        if (!GetMessageA(&message, nullptr, 0, 0))
        {
            // This loop has swallowed the quit message, so it is posted again for the outer loops.
            PostQuitMessage(static_cast<int>(message.wParam));
            EndDrag(nullptr);
            return;
        }
        switch (message.message)
        {
        case WM_KEYDOWN:
            if (message.wParam == VK_ESCAPE)
            {
                EndDrag(nullptr);
                return;
            }
            break;
        case WM_MOUSEMOVE: {
            POINT screen{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            // Mouse positions are relative to the window that got the message, while the bars are
            // searched in screen coordinates.
            ClientToScreen(message.hwnd, &screen);
            EvaluateDrop(screen, record, copy != 0);
            continue;
        }
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
            EndDrag(&record);
            return;
        default:
            break;
        }
        DispatchMessageA(&message);
    }
    EndDrag(nullptr);
}

// Ends every drag. A null record cancels: capture, mark and cursor are restored and no bar is
// touched.
void CCustomizePropertySheet::EndDrag(CCellDragRecord* record)
{
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    SetDropMark(nullptr, -1);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // With neither source nor target, a command from the list was let go off the bars, and nothing
    // is to be done.
    if (!record || (!record->source && !record->target))
        return;
    CMenuTrackInterface* source = record->source;
    CMenuTrackInterface* target = record->target;
    AFX_TBBUTTONX* cell = record->cell;
    switch (record->action)
    {
    case 1:
    case 2:
        // Action 1 starts a group at the selected cell and action 2 takes the group start away.
        // Both work on the selection, not on the record's cell.
        if (m_selectedBar && m_selectedCell)
            m_selectedBar->SetGroupStart(m_selectedCell, record->action == 1);
        break;
    case 3:
        if (!target)
            break;
        if (target == source)
        {
            target->MoveCell(cell, record->dropIndex);
        }
        else if (source)
        {
            // The selection pairs the cell with its old bar, which is about to lose it, so it must
            // go before the move.
            if (cell == m_selectedCell)
                SelectCell(nullptr, nullptr);
            // Detached first, so that the cell is never in two bars. Both bars then lay out again,
            // as both have changed.
            source->DetachCell(cell);
            target->InsertCell(cell, record->dropIndex);
            source->RecalcCells();
            target->RecalcCells();
        }
        else if (CCommandInfo* command = cell->GetCommandInfo())
        {
            // The list's cell stays where it is; its command makes a fresh button for the bar.
            AFX_TBBUTTONX* made = command->CreateButton();
            // The renderer has to suit the kind of bar, since one command looks different in a
            // menu bar, a popup and a toolbar.
            switch (target->GetBarKind())
            {
            case CMenuTrackInterface::kMenuBar:
                made->SetRenderer(command->CreateMenuBarRenderer());
                break;
            case CMenuTrackInterface::kPopupMenu:
                made->SetRenderer(command->CreatePopupRenderer());
                break;
            default:
                made->SetRenderer(command->CreateToolbarRenderer());
            }
            target->InsertCell(made, record->dropIndex);
            target->RecalcCells();
        }
        break;
    case 4:
        if (source)
        {
            // The cell goes: it may no longer be anyone's selection.
            if (cell == m_selectedCell)
                SelectCell(nullptr, nullptr);
            // Detaching hands the cell over to this code, which therefore deletes it. The reverse
            // order would leave the bar with a dangling pointer.
            source->DetachCell(cell);
            delete cell;
            source->RecalcCells();
        }
        break;
    default:
        break;
    }
}

// The context menu and its commands

int CCustomizePropertySheet::ShowContextMenu(int x, int y, const RECT* exclude)
{
    // Returns 0 when no cell is selected or the menu's command is unknown, otherwise 1, even if
    // that command has no submenu.
    if (!m_selectedCell)
        return 0;
    if (!m_contextMenu)
    {
        CCommandInfo* context = FindCommandInfo(ID_POPUP_CELL_CONTEXT);
        if (!context)
            return 0;
        // The button is a throwaway that gives access to its submenu. The counted pointer keeps
        // the menu after the button is deleted, and later calls use it again.
        std::unique_ptr<AFX_TBBUTTONX> clone(context->CreateButton());
        m_contextMenu = clone->GetSubmenu();
    }
    if (m_contextMenu)
        m_contextMenu->TrackPopupMenuEx(2, x, y, this, exclude);
    return 1;
}

bool CCustomizePropertySheet::OnCmdMsg(UINT id, int code, void* extra)
{
    // The range tests need the cell command ids to stay contiguous, with reset first and
    // begin-group last. Ids outside go to the base class.
    const bool ours = (id >= ID_CELL_RESET && id <= ID_CELL_BEGIN_GROUP) ||
                      (id >= ID_BUTTON_IMAGE_FIRST && id <= ID_BUTTON_IMAGE_LAST) ||
                      id == ID_POPUP_CHANGE_IMAGE;
    if (ours && code == CN_COMMAND)
        return RunCommand(id);
    if (ours && code == CN_HAS_COMMAND)
        return true;
    if (ours && code == CN_UPDATE_COMMAND_UI)
        return UpdateCommand(id, static_cast<CCmdUI*>(extra));
    return CNPropertySheet::OnCmdMsg(id, code, extra);
}

bool CCustomizePropertySheet::UpdateCommand(UINT id, CCmdUI* state)
{
    AFX_TBBUTTONX* cell = m_selectedCell;
    CMenuTrackInterface* bar = m_selectedBar;
    // Bit 1 of the mode allows the display styles and bit 2 the image commands; a mode of 3 allows
    // both. Without a selected cell it is 0, which disables both groups.
    const int mode = cell ? cell->GetTextMode() : 0;
    const int style = cell && bar ? bar->GetDisplayStyle(cell) : 0;
    switch (id)
    {
    case ID_CELL_RESET:
        state->Enable(true);
        break;
    case ID_CELL_DELETE:
    case ID_CELL_NAME:
        state->Enable(cell != nullptr);
        if (id == ID_CELL_NAME && cell)
            state->SetText(cell->GetText());
        break;
    case ID_CELL_COPY_IMAGE:
    case ID_CELL_PASTE_IMAGE:
    case ID_CELL_RESET_IMAGE:
    case ID_CELL_EDIT_IMAGE:
    case ID_POPUP_CHANGE_IMAGE:
        state->Enable((mode & 2) != 0);
        break;
    case ID_CELL_STYLE_DEFAULT:
        state->Enable((mode & 1) != 0);
        // A cell that cannot choose a style counts as having the default one.
        state->SetCheck(!(mode & 1) || style == AFX_TBBUTTONX::kStyleDefault);
        break;
    case ID_CELL_STYLE_TEXT:
    case ID_CELL_STYLE_TEXT_IN_MENUS:
    case ID_CELL_STYLE_IMAGE_AND_TEXT:
        state->Enable((mode & 1) != 0);
        // Style numbers follow the ids: the default id gives 1, the id after it 2. RunCommand
        // stores them by the same sum, so both places must change together.
        state->SetCheck((mode & 1) && style == static_cast<int>(id - ID_CELL_STYLE_DEFAULT) + 1);
        break;
    case ID_CELL_BEGIN_GROUP: {
        // The first cell of a bar has nothing before it to be separated from, so it cannot begin a
        // group.
        const bool first = bar && bar->GetFirstCell() == cell;
        state->Enable(cell && !first);
        state->SetCheck(cell && !first && bar->IsGroupStart(cell));
        break;
    }
    default:
        state->Enable(true);
    }
    return true;
}

bool CCustomizePropertySheet::RunCommand(UINT id)
{
    // Local copies, because deleting clears the members through SelectCell before the bar is told
    // which cell to remove.
    AFX_TBBUTTONX* cell = m_selectedCell;
    CMenuTrackInterface* bar = m_selectedBar;
    // Still reported as handled, so the command does not travel on to the base class.
    if (!cell || !bar)
        return true;
    if (id >= ID_BUTTON_IMAGE_FIRST && id <= ID_BUTTON_IMAGE_LAST)
    {
        // The ready-made images are commands themselves, and the chosen one lends its icon to the
        // cell.
        if (CCommandInfo* image = FindCommandInfo(id))
            if (CRefPtr<CIcon> icon = image->GetIcon())
            {
                cell->SetIcon(icon);
                bar->InvalidateCell(cell);
            }
        return true;
    }
    switch (id)
    {
    case ID_CELL_RESET:
        bar->ResetCell(cell);
        break;
    case ID_CELL_EDIT_IMAGE:
        EditButtonImage(cell, bar);
        break;
    case ID_CELL_DELETE:
        // Deleted, the cell is no longer anyone's selection.
        SelectCell(nullptr, nullptr);
        bar->RemoveCell(cell);
        break;
    case ID_CELL_RESET_IMAGE:
        bar->ResetCellImage(cell);
        break;
    case ID_CELL_STYLE_DEFAULT:
    case ID_CELL_STYLE_TEXT:
    case ID_CELL_STYLE_TEXT_IN_MENUS:
    case ID_CELL_STYLE_IMAGE_AND_TEXT:
        bar->SetDisplayStyle(cell, static_cast<int>(id - ID_CELL_STYLE_DEFAULT) + 1);
        break;
    case ID_CELL_BEGIN_GROUP:
        bar->SetGroupStart(cell, !bar->IsGroupStart(cell));
        break;
    default:
        break;
    }
    return true;
}

void CCustomizePropertySheet::EditButtonImage(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar)
{
    if (!g_imageEditor)
        return;
    CRefPtr<CIcon> opened = cell->GetIcon();
    // A cell without an icon starts from the blank image, and if that is missing too there is
    // nothing to edit.
    if (!opened)
        opened = GetToolbarImage(kBlankButtonImage);
    if (!opened)
        return;
    // The editor's own window takes the mouse as usual while it runs.
    SuspendHook(true);
    CRefPtr<CIcon> edited = g_imageEditor(opened, this);
    SuspendHook(false);
    if (edited)
    {
        cell->SetIcon(edited);
        bar->InvalidateCell(cell);
    }
}

// Closing keeps what was changed, as OK does.
LRESULT CCustomizePropertySheet::OnClose(WPARAM, LPARAM)
{
    // Handled as a click on OK. Returning 0 without the default handling keeps the sheet from
    // closing in another way.
    if (HWND ok = ::GetDlgItem(m_hWnd, IDOK))
        SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
    return 0;
}

// The frame is disabled but stays right behind the sheet, its floating bars drawn as active with it.
LRESULT CCustomizePropertySheet::OnActivate(WPARAM wParam, LPARAM)
{
    const WORD state = LOWORD(wParam);
    for (CTessaryToolBar* toolbar : m_frame->GetToolBars())
        if (m_frame->IsToolBarFloating(toolbar) && toolbar->m_pDockBar)
            SendMessageA(::GetParent(toolbar->m_pDockBar->m_hWnd), kFloatStatus,
                         state == WA_INACTIVE ? kFloatDeactivate : kFloatActivate, 0);
    if (state == WA_ACTIVE || state == WA_CLICKACTIVE)
        if (CWnd* frame = m_frame->GetFrameWindow(); frame && frame->m_hWnd)
            ::SetWindowPos(frame->m_hWnd, m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return Default();
}

// Sees the messages of the modal dialog loop before they are dispatched. Returning 1 swallows the
// key. The capture field comes first with its own keys, so Escape typed there is recorded as a key
// and does not close the sheet.
LRESULT CALLBACK CCustomizePropertySheet::MessageFilter(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<MSG*>(lParam);
    CCustomizePropertySheet* sheet = g_openSheet;
    if (code == MSGF_DIALOGBOX && sheet && sheet->m_hWnd && message &&
        message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST &&
        (message->hwnd == sheet->m_hWnd || ::IsChild(sheet->m_hWnd, message->hwnd)))
    {
        try
        {
            CCustomizeToolbarKeyboardAccelEdit& capture = sheet->m_keyboard.GetCaptureField();
            if (capture.m_hWnd && message->hwnd == capture.m_hWnd)
            {
                if (capture.PreTranslateMessage(message))
                    return 1;
            }
            else if (sheet->TranslateEscape(message))
            {
                return 1;
            }
        }
        catch (...)
        {
            // An exception must not leave the callback, since Windows is its caller. It is
            // reported and the key counts as used up.
            if (CWinApp* app = AfxGetApp())
                app->ProcessWndProcException(message->message);
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The frame is disabled while the sheet runs: its bars get the mouse through this hook.

LRESULT CALLBACK CCustomizePropertySheet::MouseHook(int code, WPARAM wParam, LPARAM lParam)
{
    try
    {
        // A negative code has to be passed on unseen. Returning 1 drops the original message, in
        // whose place ForwardMouse has posted its own.
        if (code >= 0 && g_openSheet && !g_openSheet->m_hookSuspended &&
            g_openSheet->ForwardMouse(static_cast<UINT>(wParam), *reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)))
            return 1;
    }
    catch (...)
    {
        ReportCallbackException();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool CCustomizePropertySheet::ForwardMouse(UINT message, const MOUSEHOOKSTRUCT& info)
{
    const HWND window = TargetWindow(info.pt);
    bool disabled = false;
    // Climbs from child to parent and stops at the first window that is no child, because
    // GetParent would give the owner of a popup from there.
    for (HWND up = window; up; up = (GetWindowLongA(up, GWL_STYLE) & WS_CHILD) ? ::GetParent(up) : nullptr)
        if (!::IsWindowEnabled(up))
        {
            disabled = true;
            break;
        }
    const bool captured = GetCapture() == window;
    // Enabled windows get their mouse input from Windows. Of the disabled ones, just the bars and
    // a window that holds the capture are served.
    if (!disabled || !(captured || m_frame->IsBarWindow(window)))
        return false;
    POINT local = info.pt;
    ScreenToClient(window, &local);
    const LRESULT hit = SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(info.pt.x, info.pt.y));
    const bool client = captured || hit == HTCLIENT;
    UINT forwarded = message;
    // Client and non-client mouse messages run in parallel, 0x0160 apart: 0x00A1, a left press on
    // the frame area, becomes 0x0201, a left press inside. The hit test of the bar decides which
    // kind it gets.
    if (client && message >= 0x00A0 && message <= 0x00A9)
        forwarded = message - 0x00A0 + 0x0200;
    else if (!client && message >= 0x0200 && message <= 0x0209)
        forwarded = message - 0x0200 + 0x00A0;
    if (client)
    {
        WPARAM keys = 0;
        if (GetKeyState(VK_CONTROL) < 0)
            keys |= MK_CONTROL;
        if (GetKeyState(VK_SHIFT) < 0)
            keys |= MK_SHIFT;
        // Posted, because a disabled window gets no input from Windows but still receives posted
        // messages. Client messages carry window coordinates, non-client ones the hit code and
        // screen coordinates.
        PostMessageA(window, forwarded, keys, MAKELPARAM(local.x, local.y));
    }
    else
    {
        PostMessageA(window, forwarded, static_cast<WPARAM>(hit), MAKELPARAM(info.pt.x, info.pt.y));
    }
    if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
        SetForegroundWindow(m_hWnd);
    return true;
}
