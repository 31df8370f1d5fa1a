#include "ui/commands/CommandInfo.h"

#include "ui/commands/ButtonRender.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/icons/Icon.h"
#include "ui/menus/MyMenu.h"

CCommandInfo::~CCommandInfo()
{
    delete m_prototype;
    if (m_icon)
        m_icon->Release();
    if (m_submenu)
        m_submenu->Release();
}

void CCommandInfo::Init(UINT commandId, UINT categoryId, CIcon* icon, const CRuntimeClass* popupClass,
                        const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
                        const CRuntimeClass* listClass)
{
    m_commandId = commandId;
    m_categoryId = categoryId;
    if (icon)
        icon->AddRef();
    if (m_icon)
        m_icon->Release();
    m_icon = icon;
    m_popupClass = popupClass;
    m_toolbarClass = toolbarClass;
    m_menuBarClass = menuBarClass;
    m_listClass = listClass;
}

AFX_TBBUTTONX* CCommandInfo::GetButton()
{
    if (!m_prototype)
    {
        m_prototype = new AFX_TBBUTTONX;
        m_prototype->SetCommandInfo(this);
    }
    return m_prototype;
}

AFX_TBBUTTONX* CCommandInfo::CreateButton()
{
    return GetButton()->Clone();
}

void CCommandInfo::ResetButton(AFX_TBBUTTONX* cell)
{
    const AFX_TBBUTTONX* prototype = GetButton();
    cell->SetFlags((cell->GetFlags() & ~AFX_TBBUTTONX::kAlwaysEnabled) |
                   (prototype->GetFlags() & AFX_TBBUTTONX::kAlwaysEnabled));
    cell->m_reserved1 = prototype->m_reserved1;
    cell->m_reserved2 = prototype->m_reserved2;
    cell->m_reserved3 = prototype->m_reserved3;
    cell->m_reserved4 = prototype->m_reserved4;
    cell->m_reserved7 = prototype->m_reserved7;
    cell->m_string1 = prototype->m_string1;
    cell->m_string2 = prototype->m_string2;
    cell->SetText(prototype->GetText());
    cell->SetIcon(prototype->m_icon);
    cell->SetDisplayStyle(AFX_TBBUTTONX::kStyleDefault);
}

CString CCommandInfo::LoadCommandString() const
{
    CString text;
    if (!text.LoadString(m_commandId))
        text.Empty();
    return text;
}

CString CCommandInfo::GetStringPart(int index) const
{
    const CString text = LoadCommandString();
    int start = 0;
    for (int part = 0; part < index; ++part)
    {
        const int end = text.Find('\n', start);
        if (end < 0)
            return CString();
        start = end + 1;
    }
    const int end = text.Find('\n', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

CString CCommandInfo::GetDescription() const
{
    return GetStringPart(0);
}

CString CCommandInfo::GetPromptText() const
{
    const CString text = LoadCommandString();
    const int end = text.Find('\n');
    return end < 0 ? CString() : text.Left(end);
}

CString CCommandInfo::GetTextAfterPrompt() const
{
    const CString text = LoadCommandString();
    const int end = text.Find('\n');
    return end < 0 ? CString() : text.Mid(end);
}

CString CCommandInfo::GetCellText() const
{
    if (!m_menuText.IsEmpty())
        return m_menuText;
    for (const int part : {2, 1})
    {
        CString text = GetStringPart(part);
        if (!text.IsEmpty())
            return text;
    }
    return GetPromptText();
}

const CString& CCommandInfo::GetCommandName()
{
    if (!m_commandNameKnown && m_commandName.IsEmpty() && m_commandId != static_cast<UINT>(-1))
    {
        m_commandName = GetStringPart(3);
        m_commandNameKnown = true;
    }
    return m_commandName;
}

CRefPtr<CIcon> CCommandInfo::GetIcon() const
{
    return CRefPtr<CIcon>(m_icon);
}

namespace
{
CButtonRender* CreateRenderer(const CRuntimeClass* runtimeClass)
{
    return runtimeClass ? CreateObjectAs<CButtonRender>(runtimeClass) : nullptr;
}
} // namespace

CButtonRender* CCommandInfo::CreateToolbarRenderer() const
{
    return CreateRenderer(m_toolbarClass);
}

CButtonRender* CCommandInfo::CreatePopupRenderer() const
{
    return CreateRenderer(m_popupClass);
}

CButtonRender* CCommandInfo::CreateMenuBarRenderer() const
{
    return CreateRenderer(m_menuBarClass);
}

CButtonRender* CCommandInfo::CreateListRenderer() const
{
    return CreateRenderer(m_listClass);
}

void CCommandInfo::SetSubmenu(CMyMenu* menu)
{
    if (menu)
        menu->AddRef();
    if (m_submenu)
        m_submenu->Release();
    m_submenu = menu;
    if (m_prototype)
        m_prototype->SetSubmenu(menu ? menu->Clone().Get() : nullptr);
}

CRefPtr<CMyMenu> CCommandInfo::GetSubmenu() const
{
    return CRefPtr<CMyMenu>(m_submenu);
}

void CCommandInfo::SetSubmenuView(const CRuntimeClass* viewClass)
{
    if (m_submenu)
        m_submenu->SetViewClass(viewClass);
    if (m_prototype)
        if (CRefPtr<CMyMenu> menu = m_prototype->GetSubmenu())
            menu->SetViewClass(viewClass);
}
