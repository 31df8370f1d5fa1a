#include "ui/sheets/NPropertySheet.h"

#include "platform/app/win32/WinApp.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/controls.h"
#include "resources/windows/sheets_ids.h"
#include "ui/sheets/ContextHelp.h"
#include "ui/windows/WindowUtilities.h"

#include <algorithm>
#include <commctrl.h>

IMPLEMENT_DYNAMIC(CNPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CNPropertySheet, CDialog)
ON_NOTIFY(TCN_SELCHANGING, IDC_SHEET_TAB, OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_SHEET_TAB, OnTabChange)
ON_COMMAND(IDC_SHEET_APPLY, OnApplyButton)
ON_COMMAND(IDC_SHEET_BACK, OnBack)
ON_COMMAND(IDC_SHEET_NEXT, OnNext)
ON_COMMAND(IDC_SHEET_FINISH, OnFinish)
ON_COMMAND(IDHELP, OnHelpButton)
ON_MESSAGE(WM_HELP, OnHelpMessage)
ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

namespace
{

// The help id of the tabbed template's tab control, which has no help of its own.
constexpr DWORD kTabControlHelpId = MAKELONG(IDC_SHEET_TAB, IDD_PROPERTY_SHEET);

// The system's modal loop offers every message to the thread's message filters before its own dialog
// keyboard handling: there the sheet takes its page keys. The rest is left to that loop, because nothing
// may be dispatched from inside a hook: the system calls no further hooks there (windows made then would
// miss the creation hook that attaches them).
std::vector<CNPropertySheet*> g_modalSheets;
HHOOK g_messageFilter = nullptr;

LRESULT CALLBACK SheetMessageFilter(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_DIALOGBOX && !g_modalSheets.empty())
    {
        try
        {
            auto* message = reinterpret_cast<MSG*>(lParam);
            CNPropertySheet* sheet = g_modalSheets.back();
            if (sheet->m_hWnd && message &&
                (message->hwnd == sheet->m_hWnd || IsChild(sheet->m_hWnd, message->hwnd)) &&
                sheet->TranslatePageKeys(message))
                return 1;
        }
        catch (...)
        {
            if (CWinApp* app = AfxGetApp())
                app->ProcessWndProcException(WM_KEYDOWN);
        }
    }
    return CallNextHookEx(g_messageFilter, code, wParam, lParam);
}

struct ModalScope
{
    explicit ModalScope(CNPropertySheet* sheet)
    {
        if (g_modalSheets.empty())
            g_messageFilter = SetWindowsHookExA(WH_MSGFILTER, &SheetMessageFilter, nullptr, GetCurrentThreadId());
        g_modalSheets.push_back(sheet);
    }
    ~ModalScope()
    {
        g_modalSheets.pop_back();
        if (g_modalSheets.empty() && g_messageFilter)
        {
            UnhookWindowsHookEx(g_messageFilter);
            g_messageFilter = nullptr;
        }
    }
};

SIZE SizeOf(const RECT& rect)
{
    return {rect.right - rect.left, rect.bottom - rect.top};
}

bool KeyIsDown(int key)
{
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

} // namespace

CNPropertySheet::CNPropertySheet(UINT captionId, CWnd* parent, UINT startPage)
    : CDialog(IDD_PROPERTY_SHEET, parent), m_activeIndex(static_cast<int>(startPage))
{
    m_caption.LoadString(captionId);
}

CNPropertySheet::CNPropertySheet(const char* caption, CWnd* parent, UINT startPage)
    : CDialog(IDD_PROPERTY_SHEET, parent), m_activeIndex(static_cast<int>(startPage)), m_caption(caption)
{
}

void CNPropertySheet::AddPage(CNPropertyPage* page)
{
    m_pages.push_back(page);
    page->SetSheet(this);
    // A page added while the sheet is shown needs its tab, as one removed loses it.
    if (m_hWnd && m_tab.m_hWnd)
        InsertTab(*page);
}

CNPropertyPage* CNPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CNPropertySheet::GetPageIndex(const CNPropertyPage* page) const
{
    const auto found = std::find(m_pages.begin(), m_pages.end(), page);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

int CNPropertySheet::FindPageByTemplateId(UINT templateId) const
{
    for (int index = 0; index < GetPageCount(); ++index)
        if (m_pages[index]->GetTemplateId() == templateId)
            return index;
    return -1;
}

void CNPropertySheet::RemovePage(CNPropertyPage* page)
{
    RemovePage(GetPageIndex(page));
}

void CNPropertySheet::RemovePage(int index)
{
    CNPropertyPage* page = GetPage(index);
    if (!page)
        return;
    const bool wasActive = m_hWnd && index == m_activeIndex;
    if (wasActive)
    {
        const int next = index + 1 < GetPageCount() ? index + 1 : index - 1;
        if (next >= 0 && SetActivePage(next) && !m_wizard)
            m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(next));
    }
    m_pages.erase(m_pages.begin() + index);
    if (m_hWnd && m_tab.m_hWnd)
        m_tab.SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index));
    if (index < m_activeIndex)
        --m_activeIndex;
    if (page->m_hWnd)
        page->DestroyWindow();
    if (wasActive && m_tab.m_hWnd)
        ::SetFocus(m_tab.m_hWnd);
}

bool CNPropertySheet::SetActivePage(CNPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return false;
    const bool shown = SetActivePage(index);
    if (shown && m_tab.m_hWnd && !m_wizard)
        m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
    return shown;
}

bool CNPropertySheet::SetActivePage(int index)
{
    if (!m_hWnd)
    {
        // Before the window exists, the page to start on.
        m_activeIndex = index;
        return true;
    }
    CNPropertyPage* page = GetPage(index);
    if (index >= 0 && (!page || !page->OnSetActive()))
        return false;
    if (CNPropertyPage* old = GetActivePage(); old && old->m_hWnd && old != page)
        old->ShowWindow(SW_HIDE);
    m_activeIndex = index;
    if (page)
    {
        SetWindowPos(page->m_hWnd, HWND_TOP, m_pageOrigin.x, m_pageOrigin.y, 0, 0, SWP_NOSIZE);
        page->ShowWindow(SW_SHOW);
        EnableWindow(page->m_hWnd, TRUE);
        // A page chosen by the program, not by a click on its tab, must still show whose page it is.
        if (m_tab.m_hWnd && !m_wizard)
            m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
    }
    return true;
}

void CNPropertySheet::SetTitle(const char* text, UINT style)
{
    m_caption = text;
    if (style & kTitleProperties)
    {
        CString format;
        format.LoadString(IDS_SHEET_PROPERTIES);
        std::string caption(format.GetString());
        if (const size_t at = caption.find("%s"); at != std::string::npos)
            caption.replace(at, 2, text);
        m_caption = caption.c_str();
    }
    if (m_hWnd)
        SetWindowText(m_caption);
}

void CNPropertySheet::SetWizardMode()
{
    m_templateId = IDD_WIZARD_SHEET;
    m_wizard = true;
}

void CNPropertySheet::SetWizardButtons(DWORD flags)
{
    if (!m_hWnd)
        return;
    if (flags & (kWizardFinish | kWizardDisabledFinish))
    {
        HideDlgItem(m_hWnd, IDC_SHEET_NEXT);
        ShowDlgItem(m_hWnd, IDC_SHEET_FINISH);
        if (!(flags & kWizardFinish))
            ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHEET_FINISH), FALSE);
    }
    else
    {
        HideDlgItem(m_hWnd, IDC_SHEET_FINISH);
        ShowDlgItem(m_hWnd, IDC_SHEET_NEXT);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHEET_NEXT), (flags & kWizardNext) != 0);
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHEET_BACK), (flags & kWizardBack) != 0);
}

void CNPropertySheet::SetFinishText(const char* text)
{
    if (m_hWnd)
        SetDlgItemTextA(m_hWnd, IDC_SHEET_FINISH, text);
}

void CNPropertySheet::EnableApply(bool enable)
{
    if (!m_hWnd)
        return;
    if (!enable)
        enable = std::any_of(m_pages.begin(), m_pages.end(), [](const CNPropertyPage* page) {
            return page->IsModified();
        });
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHEET_APPLY), enable);
}

void CNPropertySheet::CancelToClose()
{
    if (!m_hWnd)
        return;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
    CString close;
    close.LoadString(IDS_SHEET_CLOSE);
    SetDlgItemTextA(m_hWnd, IDOK, close);
}

bool CNPropertySheet::PressButton(int button)
{
    static const UINT commands[] = {IDC_SHEET_BACK, IDC_SHEET_NEXT, IDC_SHEET_FINISH, IDOK,
                                    IDC_SHEET_APPLY, IDCANCEL,      IDHELP};
    if (button < 0 || button >= static_cast<int>(std::size(commands)))
        return false;
    SendMessage(WM_COMMAND, MAKEWPARAM(commands[button], BN_CLICKED));
    return true;
}

void CNPropertySheet::NextPage(bool wrap)
{
    if (m_wizard)
    {
        // As the Next button, and only while the user could press it.
        const HWND next = ::GetDlgItem(m_hWnd, IDC_SHEET_NEXT);
        if (::IsWindowVisible(next) && ::IsWindowEnabled(next))
            OnNext();
        return;
    }
    int index = m_activeIndex + 1;
    if (index >= GetPageCount())
    {
        if (!wrap)
            return;
        index = 0;
    }
    m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
    SetActivePage(index);
}

void CNPropertySheet::PrevPage(bool wrap)
{
    if (m_wizard)
    {
        const HWND back = ::GetDlgItem(m_hWnd, IDC_SHEET_BACK);
        if (::IsWindowVisible(back) && ::IsWindowEnabled(back))
            OnBack();
        return;
    }
    int index = m_activeIndex - 1;
    if (index < 0)
    {
        if (!wrap)
            return;
        index = GetPageCount() - 1;
    }
    m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
    SetActivePage(index);
}

void CNPropertySheet::SetSideWindow(CWnd* window, UINT flags)
{
    m_sideWindow = window;
    m_sideFlags = flags;
}

INT_PTR CNPropertySheet::DoModal()
{
    m_helpId = m_templateId;
    const ModalScope scope(this);
    return CDialog::DoModal();
}

void CNPropertySheet::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    if (m_wizard)
    {
        DDX_Control(exchange, IDC_SHEET_SEPARATOR, m_separator);
        DDX_Control(exchange, IDC_SHEET_BACK, m_backButton);
        DDX_Control(exchange, IDC_SHEET_NEXT, m_nextButton);
        DDX_Control(exchange, IDC_SHEET_FINISH, m_finishButton);
    }
    else
    {
        DDX_Control(exchange, IDOK, m_okButton);
        DDX_Control(exchange, IDC_SHEET_APPLY, m_applyButton);
    }
    DDX_Control(exchange, IDC_SHEET_TAB, m_tab);
    DDX_Control(exchange, IDHELP, m_helpButton);
    DDX_Control(exchange, IDCANCEL, m_cancelButton);
}

bool CNPropertySheet::OnInitDialog()
{
    CDialog::OnInitDialog();
    int start = 0;
    if (m_wizard)
        LayoutWizard();
    else
    {
        InsertTabs();
        LayoutTabbed();
        start = m_activeIndex >= 0 && m_activeIndex < GetPageCount() ? m_activeIndex : 0;
        m_tab.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(start));
    }
    // No page is active until one has been shown.
    m_activeIndex = -1;
    SetActivePage(start);
    SetWindowText(m_caption);
    return true;
}

void CNPropertySheet::InsertTabs()
{
    for (CNPropertyPage* page : m_pages)
        InsertTab(*page);
}

void CNPropertySheet::InsertTab(CNPropertyPage& page)
{
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    CString caption = page.GetCaption();
    item.pszText = const_cast<char*>(caption.GetString());
    m_tab.SendMessage(TCM_INSERTITEMA, 100, reinterpret_cast<LPARAM>(&item));
}

SIZE CNPropertySheet::LargestPageSize() const
{
    SIZE largest{};
    for (const CNPropertyPage* page : m_pages)
    {
        largest.cx = std::max(largest.cx, page->GetPageSize().cx);
        largest.cy = std::max(largest.cy, page->GetPageSize().cy);
    }
    if (m_sideWindow && (m_sideFlags & kSideInside))
    {
        const SIZE side = SizeOf(m_sideWindow->GetWindowRect());
        if (m_sideFlags & (kSideLeft | kSideRight))
            largest.cx += side.cx;
        else
            largest.cy += side.cy;
    }
    return largest;
}

RECT CNPropertySheet::ChildRect(const CWnd& child) const
{
    RECT rect = child.GetWindowRect();
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CNPropertySheet::MoveChild(CWnd& child, int dx, int dy)
{
    if (!child.m_hWnd)
        return;
    const RECT rect = ChildRect(child);
    SetWindowPos(child.m_hWnd, nullptr, rect.left + dx, rect.top + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Beside the pages' area (flag 0x20): the side window takes the area's top-left corner and the area moves
// away from it, or it goes after the area. Answers how far the sheet must grow for it.
void CNPropertySheet::PlaceSideWindow(const RECT& area)
{
    if (!m_sideWindow || !(m_sideFlags & kSideOutside))
        return;
    const SIZE side = SizeOf(m_sideWindow->GetWindowRect());
    POINT at{area.left, area.top};
    if (m_sideFlags & kSideRight)
        at.x = area.right;
    else if (!(m_sideFlags & (kSideLeft | kSideTop)))
        at.y = area.bottom;
    SetWindowPos(m_sideWindow->m_hWnd, nullptr, at.x, at.y, side.cx, side.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Inside the pages' area (flag 0x10), which the page size has made room for.
void CNPropertySheet::PlacePagesInside(RECT area)
{
    m_pageOrigin = {area.left, area.top};
    if (!m_sideWindow || !(m_sideFlags & kSideInside))
        return;
    const SIZE side = SizeOf(m_sideWindow->GetWindowRect());
    POINT at{area.left, area.top};
    if (m_sideFlags & kSideLeft)
        m_pageOrigin.x += side.cx;
    else if (m_sideFlags & kSideTop)
        m_pageOrigin.y += side.cy;
    else if (m_sideFlags & kSideRight)
        at.x = area.right - side.cx;
    else
        at.y = area.bottom - side.cy;
    SetWindowPos(m_sideWindow->m_hWnd, nullptr, at.x, at.y, side.cx, side.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace
{

// The room a side window beside the pages takes: how far the pages move, and how far the sheet grows.
struct SideRoom
{
    POINT shift{};
    SIZE growth{};
};

SideRoom OutsideRoom(const CWnd* side, UINT flags)
{
    SideRoom room;
    if (!side || !(flags & CNPropertySheet::kSideOutside))
        return room;
    const SIZE size = SizeOf(side->GetWindowRect());
    if (flags & CNPropertySheet::kSideLeft)
        room.shift.x = size.cx;
    else if (flags & CNPropertySheet::kSideTop)
        room.shift.y = size.cy;
    if (flags & (CNPropertySheet::kSideLeft | CNPropertySheet::kSideRight))
        room.growth.cx = size.cx;
    else
        room.growth.cy = size.cy;
    return room;
}

} // namespace

void CNPropertySheet::LayoutTabbed()
{
    const SIZE page = LargestPageSize();
    const RECT tab = ChildRect(m_tab);
    RECT wanted{0, 0, page.cx, page.cy};
    m_tab.SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&wanted));
    const SIZE tabSize = SizeOf(wanted);
    SIZE growth{tabSize.cx - SizeOf(tab).cx, tabSize.cy - SizeOf(tab).cy};

    const SideRoom room = OutsideRoom(m_sideWindow, m_sideFlags);
    RECT placed{tab.left + room.shift.x, tab.top + room.shift.y, 0, 0};
    placed.right = placed.left + tabSize.cx;
    placed.bottom = placed.top + tabSize.cy;
    PlaceSideWindow({tab.left, tab.top, tab.left + tabSize.cx, tab.top + tabSize.cy});
    growth.cx += room.growth.cx;
    growth.cy += room.growth.cy;
    SetWindowPos(m_tab.m_hWnd, nullptr, placed.left, placed.top, tabSize.cx, tabSize.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    RECT display = placed;
    m_tab.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    PlacePagesInside(display);

    const SIZE sheet = SizeOf(GetWindowRect());
    SetWindowPos(m_hWnd, nullptr, 0, 0, sheet.cx + growth.cx, sheet.cy + growth.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // From the right: a button left out lets those to its left close up to the right edge.
    struct
    {
        CWnd* button;
        UINT bit;
    } const buttons[] = {{&m_helpButton, kButtonHelp},
                         {&m_applyButton, kButtonApply},
                         {&m_cancelButton, kButtonCancel},
                         {&m_okButton, kButtonOK}};
    RECT places[std::size(buttons)];
    for (size_t index = 0; index < std::size(buttons); ++index)
        places[index] = ChildRect(*buttons[index].button);
    int dx = growth.cx;
    for (size_t index = 0; index < std::size(buttons); ++index)
    {
        if (m_buttonMask & buttons[index].bit)
        {
            MoveChild(*buttons[index].button, dx, growth.cy);
            continue;
        }
        buttons[index].button->ShowWindow(SW_HIDE);
        if (index + 1 < std::size(buttons))
            dx += places[index].right - places[index + 1].right;
    }
    ::EnableWindow(m_applyButton.m_hWnd, FALSE);
}

void CNPropertySheet::LayoutWizard()
{
    const SIZE page = LargestPageSize();
    const RECT tab = ChildRect(m_tab);
    // A wizard never shrinks below its template.
    const SIZE area{std::max(page.cx, SizeOf(tab).cx), std::max(page.cy, SizeOf(tab).cy)};
    SIZE growth{area.cx - SizeOf(tab).cx, area.cy - SizeOf(tab).cy};

    const SideRoom room = OutsideRoom(m_sideWindow, m_sideFlags);
    PlaceSideWindow({tab.left, tab.top, tab.left + area.cx, tab.top + area.cy});
    growth.cx += room.growth.cx;
    growth.cy += room.growth.cy;
    m_tab.ShowWindow(SW_HIDE);
    const POINT at{tab.left + room.shift.x, tab.top + room.shift.y};
    PlacePagesInside({at.x, at.y, at.x + area.cx, at.y + area.cy});

    const SIZE sheet = SizeOf(GetWindowRect());
    SetWindowPos(m_hWnd, nullptr, 0, 0, sheet.cx + growth.cx, sheet.cy + growth.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The line under the pages keeps spanning them.
    const RECT line = ChildRect(m_separator);
    SetWindowPos(m_separator.m_hWnd, nullptr, line.left, line.top + growth.cy, SizeOf(line).cx + growth.cx,
                 SizeOf(line).cy, SWP_NOZORDER | SWP_NOACTIVATE);
    MoveChild(m_cancelButton, growth.cx, growth.cy);
    MoveChild(m_helpButton, growth.cx, growth.cy);

    // Next takes Finish's place, and Back stays beside it; Finish shows only when a page asks for it.
    const RECT next = ChildRect(m_nextButton);
    const RECT finish = ChildRect(m_finishButton);
    m_finishButton.ShowWindow(SW_HIDE);
    MoveChild(m_finishButton, growth.cx, growth.cy);
    const int dx = growth.cx + finish.left - next.left;
    const int dy = growth.cy + finish.top - next.top;
    MoveChild(m_backButton, dx, dy);
    MoveChild(m_nextButton, dx, dy);
}

bool CNPropertySheet::ApplyModifiedPages()
{
    CNPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd && !active->OnKillActive())
        return false;
    for (CNPropertyPage* page : m_pages)
        if (page->IsModified())
            page->OnApply();
    return true;
}

void CNPropertySheet::OnOK()
{
    if (ApplyModifiedPages())
        CDialog::OnOK();
}

void CNPropertySheet::OnApplyNow()
{
    if (ApplyModifiedPages())
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SHEET_APPLY), FALSE);
}

void CNPropertySheet::OnCancel()
{
    if (CNPropertyPage* active = GetActivePage())
        active->OnCancel();
    EndDialog(IDCANCEL);
}

void CNPropertySheet::OnBack()
{
    if (CNPropertyPage* active = GetActivePage())
    {
        const int templateId = active->OnWizardBack();
        const int index = templateId == -1 ? -1 : FindPageByTemplateId(static_cast<UINT>(templateId));
        if (index >= 0)
            SetActivePage(index);
    }
}

void CNPropertySheet::OnNext()
{
    if (CNPropertyPage* active = GetActivePage())
    {
        const int templateId = active->OnWizardNext();
        const int index = templateId == -1 ? -1 : FindPageByTemplateId(static_cast<UINT>(templateId));
        if (index >= 0)
            SetActivePage(index);
    }
}

void CNPropertySheet::OnFinish()
{
}

void CNPropertySheet::OnHelpButton()
{
    if (CNPropertyPage* active = GetActivePage())
        active->OnHelp();
}

void CNPropertySheet::OnTabChanging(NMHDR*, LRESULT* result)
{
    const int selected = static_cast<int>(m_tab.SendMessage(TCM_GETCURSEL));
    CNPropertyPage* active = GetActivePage();
    *result = selected == m_activeIndex && active && active->m_hWnd && !active->OnKillActive();
}

void CNPropertySheet::OnTabChange(NMHDR*, LRESULT* result)
{
    SetActivePage(static_cast<int>(m_tab.SendMessage(TCM_GETCURSEL)));
    *result = 0;
}

bool CNPropertySheet::QueryContextHelp(DWORD* helpId)
{
    return *helpId != kTabControlHelpId;
}

bool CNPropertySheet::PreTranslateMessage(MSG* message)
{
    return TranslatePageKeys(message) || CDialog::PreTranslateMessage(message);
}

bool CNPropertySheet::TranslatePageKeys(const MSG* message)
{
    if (message->message == WM_KEYDOWN && KeyIsDown(VK_CONTROL))
    {
        switch (message->wParam)
        {
        case VK_TAB:
            if (KeyIsDown(VK_SHIFT))
                PrevPage(true);
            else
                NextPage(true);
            return true;
        case VK_NEXT:
            NextPage(true);
            return true;
        case VK_PRIOR:
            PrevPage(true);
            return true;
        default:
            break;
        }
    }
    return false;
}

LRESULT CNPropertySheet::OnHelpMessage(WPARAM, LPARAM lParam)
{
    if (HandleContextHelp(m_hWnd, reinterpret_cast<const HELPINFO*>(lParam), m_helpId,
                          [this](DWORD* helpId) { return QueryContextHelp(helpId); }))
        return TRUE;
    return Default();
}

LRESULT CNPropertySheet::OnCommandHelp(WPARAM wParam, LPARAM lParam)
{
    CNPropertyPage* active = GetActivePage();
    return active && active->m_hWnd ? active->SendMessage(WM_COMMANDHELP, wParam, lParam) : 0;
}
