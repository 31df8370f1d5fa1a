/*
 * Implements the cell of a toolbar or menu, which holds text, icon, submenu, state and style and
 * leaves measuring, drawing and executing to its renderer. A cell owns its renderer and holds
 * counted references to its icon and submenu, while the command and the owner are plain pointers
 * that must outlive their use. SetCommandInfo fills a cell from its command and Clone copies one.
 * Without an owner, a cell answers as a horizontal toolbar cell in system colours.
 */
#include "ui/commands/ToolbarButton.h"

#include "platform/window/win32/Wnd.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/menus/MenuTrackInterface.h"
#include "ui/menus/MyMenu.h"
#include "ui/text/MnemonicText.h"
#include "ui/toolbar/ToolbarOptions.h"

IMPLEMENT_DYNCREATE(AFX_TBBUTTONX, CObject)

AFX_TBBUTTONX::~AFX_TBBUTTONX()
{
    delete m_renderer;
    if (m_icon)
        m_icon->Release();
    if (m_submenu)
        m_submenu->Release();
}

AFX_TBBUTTONX* AFX_TBBUTTONX::CreateSeparator()
{
    auto* cell = new AFX_TBBUTTONX;
    // A separator has no command, so its command id reads as -1 and ResetFromCommand leaves it
    // alone.
    cell->m_flags = kSeparator;
    cell->m_renderer = new CSeparatorRender;
    return cell;
}

void AFX_TBBUTTONX::CalcSize(SIZE& size, CDC& dc)
{
    // Cleared first, so a cell without a renderer takes no room instead of leaving the caller's
    // old value.
    size = SIZE{0, 0};
    if (m_renderer)
        m_renderer->CalcSize(size, dc, this);
}

void AFX_TBBUTTONX::Draw(CDC& dc, bool, UINT)
{
    if (m_renderer)
        m_renderer->Draw(dc, this);
}

void AFX_TBBUTTONX::DrawState(CDC& dc, bool hot)
{
    if (m_renderer)
        m_renderer->DrawState(dc, hot, this);
}

bool AFX_TBBUTTONX::HasPopup(int x, int y)
{
    return m_renderer && m_renderer->IsPopupHit(x, y, this);
}

AFX_TBBUTTONX* AFX_TBBUTTONX::Clone() const
{
    // Creating through the runtime class keeps a derived cell's type; a plain cell is the
    // fallback. Fields that a derived class adds are not copied here.
    auto* clone = CreateObjectAs<AFX_TBBUTTONX>(GetRuntimeClass());
    if (!clone)
        clone = new AFX_TBBUTTONX;
    clone->m_style = m_style;
    clone->m_command = m_command;
    // Each cell deletes its own renderer, so the copy needs a separate one.
    clone->m_renderer = m_renderer ? m_renderer->Clone() : nullptr;
    clone->m_reserved1 = m_reserved1;
    clone->m_reserved2 = m_reserved2;
    clone->m_string1 = m_string1;
    clone->m_string2 = m_string2;
    clone->m_reserved3 = m_reserved3;
    clone->m_string3 = m_string3;
    clone->m_reserved4 = m_reserved4;
    clone->m_rect = m_rect;
    clone->m_reserved5 = m_reserved5;
    clone->m_reserved6 = m_reserved6;
    clone->m_owner = m_owner;
    clone->m_flags = m_flags;
    clone->m_displayStyle = m_displayStyle;
    // The setter also works out the mnemonic, and SetIcon below takes the copy's own reference to
    // the shared icon.
    clone->SetText(m_text);
    clone->SetIcon(m_icon);
    clone->m_reserved7 = m_reserved7;
    clone->m_reserved8 = m_reserved8;
    if (m_submenu)
        clone->SetSubmenu(m_submenu->Clone());
    clone->m_accelText = m_accelText;
    return clone;
}

void AFX_TBBUTTONX::SetCommandInfo(CCommandInfo* command)
{
    m_command = command;
    // Clearing the command keeps the text, icon and submenu already shown.
    if (!command)
        return;
    // A button or menu item shows the command's menu text with its mnemonic: the prompt is the status
    // bar's sentence.
    SetText(command->GetCellText());
    CRefPtr<CIcon> icon = command->GetIcon();
    SetIcon(icon);
    // Without a picture only text can be shown. With one, the style set before stays.
    if (!icon)
        m_displayStyle = kStyleTextOnly;
    CRefPtr<CMyMenu> submenu = command->GetSubmenu();
    // The cell gets its own copy of the menu, so changes to it do not reach the command's.
    // SetSubmenu takes its reference before the temporary one ends with this statement.
    SetSubmenu(submenu ? submenu->Clone().Get() : nullptr);
}

int AFX_TBBUTTONX::GetTextMode() const
{
    return m_renderer ? m_renderer->GetTextMode() : 3;
}

void AFX_TBBUTTONX::SetIcon(CIcon* icon)
{
    // Taking the new reference first keeps an icon alive when it is set again and this cell holds
    // its last reference.
    if (icon)
        icon->AddRef();
    if (m_icon)
        m_icon->Release();
    m_icon = icon;
}

bool AFX_TBBUTTONX::ChangeState(CDC* dc, int state)
{
    const int old = GetState();
    SetState(state);
    const auto quiet = [](int s) { return s == kStateNormal || s == kStateHot; };
    // A move between normal and hot is drawn here, given a device context, and returns false. Any
    // other change, such as hot to pressed, draws nothing and returns true.
    if (quiet(old) && quiet(state))
    {
        if (dc && old != state)
            DrawState(*dc, state == kStateHot);
        return false;
    }
    return old != state;
}

void AFX_TBBUTTONX::SetText(const char* text)
{
    m_text = text;
    m_mnemonic = GetMnemonicChar(m_text);
}

int AFX_TBBUTTONX::GetCommandId() const
{
    return m_command ? static_cast<int>(m_command->GetCommandId()) : -1;
}

void AFX_TBBUTTONX::ResetFromCommand()
{
    if (m_command)
        m_command->ResetButton(this);
}

void AFX_TBBUTTONX::SetRenderer(CButtonRender* renderer)
{
    // The cell takes ownership. Passing the renderer it already has must not delete it.
    if (renderer != m_renderer)
        delete m_renderer;
    m_renderer = renderer;
}

CRefPtr<CMyMenu> AFX_TBBUTTONX::GetSubmenu() const
{
    return CRefPtr<CMyMenu>(m_submenu);
}

void AFX_TBBUTTONX::SetSubmenu(CMyMenu* menu)
{
    if (menu)
        menu->AddRef();
    if (m_submenu)
        m_submenu->Release();
    m_submenu = menu;
}

bool AFX_TBBUTTONX::IsLargeButtons()
{
    return GetLargeToolbarButtons();
}

COLORREF AFX_TBBUTTONX::GetColor(int kind) const
{
    return m_owner ? m_owner->GetColor(kind) : GetSystemColor(kind);
}

COLORREF AFX_TBBUTTONX::GetSystemColor(int kind)
{
    switch (kind)
    {
    case 1:
    case 2:
        return GetSysColor(COLOR_BTNFACE);
    case 3:
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case 4:
        return GetSysColor(COLOR_BTNTEXT);
    default:
        // Unknown kinds give 0, which is black.
        return 0;
    }
}

bool AFX_TBBUTTONX::IsVertical() const
{
    return m_owner && m_owner->IsVerticalBar();
}

int AFX_TBBUTTONX::GetBarKind() const
{
    return m_owner ? m_owner->GetBarKind() : CMenuTrackInterface::kToolbar;
}

bool AFX_TBBUTTONX::ShowsImage() const
{
    switch (m_displayStyle)
    {
    case kStyleDefault:
        return m_renderer && m_renderer->ShowsImageByDefault();
    case kStyleTextOnly:
        return false;
    case kStyleTextInMenus:
        // The reverse of the test in ShowsText: in this style a cell shows its text on the menu
        // bar and its picture elsewhere, never both.
        return GetBarKind() != CMenuTrackInterface::kMenuBar;
    default:
        return true;
    }
}

bool AFX_TBBUTTONX::ShowsText() const
{
    switch (m_displayStyle)
    {
    case kStyleDefault:
        return m_renderer && m_renderer->ShowsTextByDefault();
    case kStyleTextInMenus:
        return GetBarKind() == CMenuTrackInterface::kMenuBar;
    default:
        // Includes kStyleTextOnly, which needs no case of its own here.
        return true;
    }
}

void AFX_TBBUTTONX::Execute(CWnd* target)
{
    if (m_renderer)
        m_renderer->Execute(target, this);
}
