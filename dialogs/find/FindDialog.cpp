/*
 * Runs the Find File window, with three child dialogs as tab pages and one global pointer to the
 * single instance. OnInitDialog sizes the tabs to the pages and records the measures that OnSizing
 * and OnSize depend on later. Find Now adds the result list and status bar once, then disables the
 * criteria; Stop enables them again. Resizing passes the change in width on to the controls and
 * pages, while extra height goes to the results.
 */
#include "dialogs/find/FindDialog.h"

#include "dialogs/find/FindDialogFileView.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

#include <commctrl.h>

namespace
{

CFindDialog* g_findDialog = nullptr;

constexpr int kResultsGrowth = 50;
// Resource id of the clip that the animation control opens.
constexpr int kAnimation = 151;

// The child's rectangle in the parent's client coordinates, which SetWindowPos expects for a child
// window.
RECT ChildRect(HWND parent, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    // The count of 2 converts both corners, since a RECT is laid out as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        ::EnableWindow(::GetDlgItem(dialog, id), enable);
}

} // namespace

void CFindPage::EnableCriteria(bool) {}

// Changes the width by dx and keeps position and height; a negative dx makes the control narrower.
void CFindPage::WidenControl(int id, int dx)
{
    const HWND control = ::GetDlgItem(m_hWnd, id);
    const RECT rect = ChildRect(m_hWnd, control);
    ::SetWindowPos(control, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindPage::MoveControl(int id, int dx)
{
    const HWND control = ::GetDlgItem(m_hWnd, id);
    const RECT rect = ChildRect(m_hWnd, control);
    ::SetWindowPos(control, nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindName::EnableCriteria(bool enable)
{
    EnableItems(m_hWnd, {IDC_FIND_NAMED, IDC_FIND_LOOK_IN, IDC_FIND_BROWSE, IDC_FIND_SUBFOLDERS}, enable);
}

void CFindName::Widen(int dx)
{
    WidenControl(IDC_FIND_NAMED, dx);
    WidenControl(IDC_FIND_LOOK_IN, dx);
    MoveControl(IDC_FIND_BROWSE, dx);
}

bool CFindModified::OnInitDialog()
{
    CFindPage::OnInitDialog();
    ApplyDateRule();
    return true;
}

void CFindModified::DoDataExchange(CDataExchange* exchange)
{
    DDX_Radio(exchange, IDC_FIND_ALL_FILES, m_byDate);
    DDX_Radio(exchange, IDC_FIND_BETWEEN, m_period);
}

bool CFindModified::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The radio buttons are recognised by a range of ids, so a button numbered outside it would
    // not update the edits.
    if (HIWORD(wParam) == BN_CLICKED && id >= IDC_FIND_ALL_FILES && id <= IDC_FIND_BETWEEN)
        ApplyDateRule();
    return CFindPage::OnCommand(wParam, lParam);
}

// Reads the radio buttons into the members first, then derives each control's state from them.
// With m_byDate 1 and m_period 1, the months edit and its spin button are enabled, and the date
// and day edits are disabled.
void CFindModified::ApplyDateRule()
{
    UpdateData(true);
    const bool byDate = m_byDate == 1;
    EnableItems(m_hWnd, {IDC_FIND_BETWEEN, IDC_FIND_MONTHS_CHOICE, IDC_FIND_DAYS_CHOICE}, byDate);
    EnableItems(m_hWnd, {IDC_FIND_FROM, IDC_FIND_TO}, byDate && m_period == 0);
    EnableItems(m_hWnd, {IDC_FIND_MONTHS, IDC_FIND_MONTHS_SPIN}, byDate && m_period == 1);
    EnableItems(m_hWnd, {IDC_FIND_DAYS, IDC_FIND_DAYS_SPIN}, byDate && m_period == 2);
    EnableItems(m_hWnd, {IDC_FIND_ALL_FILES, IDC_FIND_BY_DATE}, true);
}

void CFindModified::EnableCriteria(bool enable)
{
    // Enabling goes through the rule instead of switching everything on, so edits of a way that is
    // not chosen stay disabled after a search.
    if (enable)
        return ApplyDateRule();
    EnableItems(m_hWnd,
                {IDC_FIND_ALL_FILES, IDC_FIND_BY_DATE, IDC_FIND_BETWEEN, IDC_FIND_MONTHS_CHOICE, IDC_FIND_DAYS_CHOICE,
                 IDC_FIND_FROM, IDC_FIND_TO, IDC_FIND_MONTHS, IDC_FIND_DAYS},
                false);
}

bool CFindAdvanced::OnInitDialog()
{
    CFindPage::OnInitDialog();
    const HWND size = ::GetDlgItem(m_hWnd, IDC_FIND_SIZE_IS);
    for (const CString& text : {CString(), LoadResourceString(IDS_FIND_AT_LEAST), LoadResourceString(IDS_FIND_AT_MOST)})
        SendMessageA(size, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
    return true;
}

void CFindAdvanced::EnableCriteria(bool enable)
{
    EnableItems(m_hWnd, {IDC_FIND_TYPE, IDC_FIND_CONTAINING, IDC_FIND_SIZE_IS, IDC_FIND_SIZE, IDC_FIND_SIZE_SPIN},
                enable);
}

void CFindAdvanced::Widen(int dx)
{
    WidenControl(IDC_FIND_TYPE, dx);
    WidenControl(IDC_FIND_SIZE_IS, dx);
}

BEGIN_MESSAGE_MAP(CFindDialog, CDialog)
ON_COMMAND(IDC_FIND_NOW, OnFindNow)
ON_COMMAND(IDC_FIND_STOP, OnStop)
END_MESSAGE_MAP()

CFindDialog::CFindDialog() : CDialog(IDD_FIND) {}

CFindDialog::~CFindDialog()
{
    // A dialog whose creation failed was never stored here, so deleting it must not clear the
    // pointer of another one.
    if (g_findDialog == this)
        g_findDialog = nullptr;
}

// Null for an index outside 0 to 2, which lets ShowPage work with the initial -1.
CFindPage* CFindDialog::Page(int index)
{
    CFindPage* pages[] = {&m_name, &m_modified, &m_advanced};
    return index >= 0 && index < 3 ? pages[index] : nullptr;
}

// The order matters: the pages must exist before they are measured, the tab control must have its
// tabs before it can calculate its display area, and the minimum size is taken only after the
// window has its final size.
bool CFindDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_name.Create(IDD_FIND_NAME, this);
    m_modified.Create(IDD_FIND_MODIFIED, this);
    m_advanced.Create(IDD_FIND_ADVANCED, this);
    m_menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_FIND_MENU));
    const HWND animation = ::GetDlgItem(m_hWnd, IDC_FIND_ANIMATION);
    SendMessageA(animation, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(kAnimation)));

    const HWND tabs = ::GetDlgItem(m_hWnd, IDC_FIND_TABS);
    UINT index = 0;
    for (const UINT id : {IDS_FIND_TAB_NAME, IDS_FIND_TAB_DATE, IDS_FIND_TAB_ADVANCED})
    {
        CString text = LoadResourceString(id);
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        // TCITEM wants a writable pointer, so the buffer is borrowed until the tab control has
        // taken the text.
        item.pszText = text.GetBuffer(text.GetLength());
        SendMessageA(tabs, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
        text.ReleaseBuffer();
    }
    // The tab control takes the union of the pages, and the window grows by what it gained.
    RECT pages{};
    for (int page = 0; page < 3; ++page)
    {
        RECT rect = Page(page)->GetClientRect();
        UnionRect(&pages, &pages, &rect);
    }
    const RECT before = ChildRect(m_hWnd, tabs);
    RECT wanted = pages;
    // TRUE turns a display area into the size of the whole tab control around it, with the row of
    // tabs and the borders.
    SendMessageA(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&wanted));
    // Pages that need 320 in a tab control 300 wide give dx = 20. Where the control is already
    // large enough the result is 0, so nothing shrinks.
    const int dx = std::max(0L, (wanted.right - wanted.left) - (before.right - before.left));
    const int dy = std::max(0L, (wanted.bottom - wanted.top) - (before.bottom - before.top));
    ::SetWindowPos(tabs, nullptr, 0, 0, before.right - before.left + dx, before.bottom - before.top + dy,
                   SWP_NOMOVE | SWP_NOZORDER);
    for (const int id : {IDC_FIND_NOW, IDC_FIND_STOP, IDC_FIND_NEW, IDC_FIND_ANIMATION})
    {
        const HWND button = ::GetDlgItem(m_hWnd, id);
        const RECT rect = ChildRect(m_hWnd, button);
        ::SetWindowPos(button, nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT window = GetWindowRect();
    RECT display = ChildRect(m_hWnd, tabs);
    // FALSE goes the other way, from the control's rectangle to the area inside it, where the
    // pages are placed.
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    m_pageOrigin = {display.left, display.top};
    for (int page = 0; page < 3; ++page)
        ::SetWindowPos(Page(page)->m_hWnd, HWND_TOP, m_pageOrigin.x, m_pageOrigin.y, 0, 0, SWP_NOSIZE);
    SendMessageA(tabs, TCM_SETCURSEL, 0, 0);

    // Room for the menu bar, which the template does not count.
    ::SetMenu(m_hWnd, m_menu);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left + dx,
                   window.bottom - window.top + dy + GetSystemMetrics(SM_CYMENU), SWP_NOMOVE | SWP_NOZORDER);
    window = GetWindowRect();
    // Measured with the menu in place. OnSizing uses it as the smallest size and, until results
    // are shown, as the only height.
    m_minimumSize = {window.right - window.left, window.bottom - window.top};
    // Switches OnSize on. The size changes above must not reach it, because the controls have
    // already been moved by dx here.
    m_lastClientWidth = GetClientRect().right;
    ShowPage(0);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_STOP), FALSE);
    // The results begin where the idle window ends, so the criteria above them never have to move.
    m_resultsTop = GetClientRect().bottom;
    return true;
}

void CFindDialog::ShowPage(int index)
{
    // On the first call no page is shown yet and nothing is hidden.
    if (CFindPage* shown = Page(m_shownPage))
        shown->ShowWindow(SW_HIDE);
    m_shownPage = index;
    if (CFindPage* page = Page(index))
        page->ShowWindow(SW_SHOW);
}

bool CFindDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_FIND_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE))
    {
        // The control has already changed its selection when this notification arrives, so the
        // current index is the new tab.
        ShowPage(static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_FIND_TABS, TCM_GETCURSEL, 0, 0)));
        *result = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// The first call builds the result area and later ones reuse it. The window then enters its
// searching state, which lasts until OnStop.
void CFindDialog::OnFindNow()
{
    if (!m_resultsShown)
    {
        m_status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                   reinterpret_cast<HMENU>(IDC_FIND_STATUS), GetModuleHandleA(nullptr), nullptr);
        // Once its window exists the list deletes itself with it, also when its creation fails there.
        auto* results = new CFindDialogFileView;
        // m_results is set only on success. After a failure it stays null and the window works on
        // without a list.
        if (results->CreateEx(WS_EX_CLIENTEDGE, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                              RECT{}, this, IDC_FIND_RESULTS))
        {
            m_results = results;
            m_results->OnInitialUpdate();
        }
        // Set before the window grows, because the WM_SIZE from that growth makes OnSize place the
        // status bar and the list, which were created with no size.
        m_resultsShown = true;
        const RECT window = GetWindowRect();
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + kResultsGrowth,
                       SWP_NOMOVE | SWP_NOZORDER);
    }
    // Plays from the first frame to the last (0xFFFF) and repeats until stopped (-1).
    SendDlgItemMessageA(m_hWnd, IDC_FIND_ANIMATION, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
    for (int page = 0; page < 3; ++page)
        Page(page)->EnableCriteria(false);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_STOP), TRUE);
    // Enter in a criterion, which is now disabled, leaves the keyboard on Stop.
    if (IsFocusLost())
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_FIND_STOP)), TRUE);
}

bool CFindDialog::IsFocusLost() const
{
    // Disabling the control that has the focus leaves the focus nowhere, and keys then reach no control.
    const HWND focus = ::GetFocus();
    // Without any focus, the window counts as affected only while it is the active one, so focus
    // is not taken from another window.
    if (!focus)
        return ::GetActiveWindow() == m_hWnd;
    if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
        return false;
    // Climbs from the focused control to this window, because a control inside a disabled parent
    // gets no input either.
    for (HWND window = focus; window && window != m_hWnd; window = ::GetParent(window))
    {
        if (!::IsWindowEnabled(window))
            return true;
    }
    return false;
}

void CFindDialog::OnStop()
{
    const HWND animation = ::GetDlgItem(m_hWnd, IDC_FIND_ANIMATION);
    SendMessageA(animation, ACM_STOP, 0, 0);
    // Plays frame 0 once, which returns the picture to its start instead of leaving it where it
    // stopped.
    SendMessageA(animation, ACM_PLAY, 1, MAKELPARAM(0, 0));
    for (int page = 0; page < 3; ++page)
        Page(page)->EnableCriteria(true);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_STOP), FALSE);
    if (IsFocusLost())
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_FIND_NOW)), TRUE);
}

void CFindDialog::OnCancel()
{
    // Escape and the close box only hide the window.
    ShowWindow(SW_HIDE);
}

// Corrects the proposed rectangle while the user drags. The edge being dragged gives way and the
// opposite one stays: with a minimum of 400 and the left edge pulled to 150 against a right edge
// at 450, left becomes 50.
void CFindDialog::OnSizing(UINT edge, RECT* rect) const
{
    const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    if (rect->right - rect->left < m_minimumSize.cx)
    {
        if (left)
            rect->left = rect->right - m_minimumSize.cx;
        else
            rect->right = rect->left + m_minimumSize.cx;
    }
    const int height = rect->bottom - rect->top;
    // Before there are results any other height is refused, as there is nothing to fill it;
    // afterwards only a smaller one is.
    if (!m_resultsShown ? height != m_minimumSize.cy : height < m_minimumSize.cy)
    {
        if (top)
            rect->top = rect->bottom - m_minimumSize.cy;
        else
            rect->bottom = rect->top + m_minimumSize.cy;
    }
}

// Works with the difference from the last width, so m_lastClientWidth has to follow every change:
// from 400 to 430 the buttons move by 30, and the tabs and pages widen by 30.
void CFindDialog::OnSize(int width, int height)
{
    // Still -1 while OnInitDialog is arranging the window.
    if (m_lastClientWidth < 0)
        return;
    const int dx = width - m_lastClientWidth;
    m_lastClientWidth = width;
    if (dx != 0)
    {
        for (const int id : {IDC_FIND_NOW, IDC_FIND_STOP, IDC_FIND_NEW, IDC_FIND_ANIMATION})
        {
            const HWND control = ::GetDlgItem(m_hWnd, id);
            const RECT rect = ChildRect(m_hWnd, control);
            ::SetWindowPos(control, nullptr, rect.left + dx, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        const HWND tabs = ::GetDlgItem(m_hWnd, IDC_FIND_TABS);
        const RECT rect = ChildRect(m_hWnd, tabs);
        ::SetWindowPos(tabs, nullptr, 0, 0, rect.right - rect.left + dx, rect.bottom - rect.top, SWP_NOMOVE | SWP_NOZORDER);
        for (int page = 0; page < 3; ++page)
        {
            const RECT pageRect = ChildRect(m_hWnd, Page(page)->m_hWnd);
            ::SetWindowPos(Page(page)->m_hWnd, nullptr, 0, 0, pageRect.right - pageRect.left + dx,
                           pageRect.bottom - pageRect.top, SWP_NOMOVE | SWP_NOZORDER);
            // Resizing the page's window does not touch its controls, so the page adjusts them
            // itself.
            Page(page)->Widen(dx);
        }
    }
    if (m_resultsShown)
    {
        // A status bar places itself at the bottom of its parent on WM_SIZE, whatever the
        // parameters. It has to go first, as the list ends at its top.
        SendMessageA(m_status, WM_SIZE, 0, 0);
        const RECT status = ChildRect(m_hWnd, m_status);
        if (m_results)
            ::SetWindowPos(m_results->GetSafeHwnd(), nullptr, 0, m_resultsTop, width,
                           std::max(0L, status.top - m_resultsTop), SWP_NOZORDER);
    }
    (void)height;
}

LRESULT CFindDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZING)
    {
        // The rectangle is changed in place, and TRUE tells Windows that the message was handled.
        OnSizing(static_cast<UINT>(wParam), reinterpret_cast<RECT*>(lParam));
        return TRUE;
    }
    const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        OnSize(LOWORD(lParam), HIWORD(lParam));
    return result;
}

void CFindDialog::PostNcDestroy()
{
    if (m_menu)
        DestroyMenu(m_menu);
    m_menu = nullptr;
}

// Returns null when the window cannot be created. The pointer is stored only after success, so the
// next call tries again, and GetFindDialog does not see a window that is still being built.
CFindDialog* ShowFindDialog()
{
    if (!g_findDialog)
    {
        auto* dialog = new CFindDialog;
        if (!dialog->Create(IDD_FIND, nullptr))
        {
            delete dialog;
            return nullptr;
        }
        g_findDialog = dialog;
    }
    g_findDialog->ShowWindow(SW_SHOW);
    return g_findDialog;
}

CFindDialog* GetFindDialog()
{
    return g_findDialog;
}
