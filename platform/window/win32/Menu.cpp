/*
 * Wraps menu handles in two ways: menus that a CMenu attaches or loads and may destroy, and
 * temporary wrappers for handles met in passing, kept in one shared map until DeleteTempMap.
 * DestroyMenu refuses the temporary kind.
 */
#include "platform/window/win32/Menu.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

std::unordered_map<HMENU, std::unique_ptr<CMenu>>& TemporaryMenus()
{
    static std::unordered_map<HMENU, std::unique_ptr<CMenu>> map;
    return map;
}

} // namespace

// Repeated calls for one handle return the same wrapper until DeleteTempMap, after which the
// pointer must not be used.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!menu)
        return nullptr;
    auto& temporary = TemporaryMenus()[menu];
    if (!temporary)
    {
        temporary = std::make_unique<CMenu>();
        temporary->m_hMenu = menu;
        temporary->m_temporary = true;
    }
    return temporary.get();
}

void CMenu::DeleteTempMap()
{
    TemporaryMenus().clear();
}

bool CMenu::LoadMenu(UINT id)
{
    return Attach(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

bool CMenu::Attach(HMENU menu)
{
    if (!menu || m_hMenu)
        return false;
    m_hMenu = menu;
    return true;
}

HMENU CMenu::Detach()
{
    const HMENU menu = m_hMenu;
    m_hMenu = nullptr;
    return menu;
}

bool CMenu::DestroyMenu()
{
    if (!m_hMenu || m_temporary)
        return false;
    const bool destroyed = ::DestroyMenu(Detach()) != 0;
    return destroyed;
}

bool CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text)
{
    return AppendMenuA(m_hMenu, flags, id, text) != 0;
}

bool CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return InsertMenuA(m_hMenu, position, flags, id, text) != 0;
}

bool CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR id, const char* text)
{
    return ModifyMenuA(m_hMenu, position, flags, id, text) != 0;
}

CString CMenu::GetMenuString(UINT item, UINT flags) const
{
    // The first call measures without the terminator: "Open" gives 4 and a buffer of 5. A missing
    // item gives a buffer of 1 and an empty string.
    const int length = GetMenuStringA(m_hMenu, item, nullptr, 0, flags);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
    GetMenuStringA(m_hMenu, item, text.data(), static_cast<int>(text.size()), flags);
    return CString(text.data());
}
