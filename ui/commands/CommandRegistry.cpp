/*
 * Keeps the table of commands that menus and toolbars build their cells from. Registration creates
 * an entry, appends it to an owning list and indexes it by id; lookups, the iterator and the count
 * read that same shared state. A pop-up command builds its menu by looking up its items, so those
 * must already be registered. The framework image list sits beside the commands and must be set
 * before icons are fetched from it. FreeCommandRegistry ends the life of everything held here, so
 * cells that still point at a command have to be gone by then.
 */
#include "ui/commands/CommandRegistry.h"

#include "platform/window/win32/GdiObject.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandArrays.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/MenuBarCells.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/icons/ImageListIcon.h"
#include "ui/menus/MyMenu.h"

#include <unordered_map>

namespace
{
constexpr UINT kBuiltInMenusCategory = 5044;
constexpr UINT kExitCommand = 57665;

// Made on first use, so that no order of construction between files matters.
struct CRegistryState
{
    // Owns the entries in order of registration, including ones whose id was registered again
    // later.
    CCommandArray commands;
    // An index only: its pointers belong to the list above and are never deleted through it.
    std::unordered_map<UINT, CCommandInfo*> byId;
    // Holds one counted reference, or null until a list is set.
    CTsImageList* frameworkImages = nullptr;
    // Owned here and built on first request, so callers must not delete it.
    AFX_TBBUTTONX* sizingCell = nullptr;
};

CRegistryState& State()
{
    // The destructor of this object frees only the containers. What the raw pointers refer to is
    // released by FreeCommandRegistry alone.
    static CRegistryState state;
    return state;
}
} // namespace

CCommandInfo* RegisterCommandInfo(UINT commandId, UINT categoryId, CIcon* icon,
                                  const CRuntimeClass* popupClass, const CRuntimeClass* toolbarClass,
                                  const CRuntimeClass* menuBarClass, const CRuntimeClass* listClass)
{
    auto* info = new CCommandInfo;
    info->Init(commandId, categoryId, icon, popupClass, toolbarClass, menuBarClass, listClass);
    State().commands.m_items.push_back(info);
    // A second registration of an id replaces the index entry but not the list entry. Registering
    // id 100 twice leaves two list items, and a lookup returns the second.
    State().byId[commandId] = info;
    return info;
}

CCommandInfo* RegisterCommand(UINT commandId, UINT categoryId, CIcon* icon, const CRuntimeClass* popupClass,
                              const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
                              const CRuntimeClass* listClass)
{
    return RegisterCommandInfo(commandId, categoryId, icon, popupClass, toolbarClass, menuBarClass,
                               listClass);
}

CCommandInfo* RegisterCommandWithSubmenu(UINT commandId, UINT categoryId, const CRuntimeClass* popupClass,
                                         const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
                                         const CRuntimeClass* listClass, CMyMenu* submenu, CIcon* icon)
{
    // Each place falls back separately, so a caller can override the toolbar renderer, say, and
    // pass null for the rest.
    CCommandInfo* info = RegisterCommandInfo(commandId, categoryId, icon,
                                             popupClass ? popupClass : RUNTIME_CLASS(CPopupMenuCell),
                                             toolbarClass ? toolbarClass : RUNTIME_CLASS(CToolbarMenuCell),
                                             menuBarClass ? menuBarClass : RUNTIME_CLASS(CMenuBarCell),
                                             listClass ? listClass : RUNTIME_CLASS(CPopupMenuCell));
    info->SetSubmenu(submenu);
    info->GetButton()->SetReserved3(10);
    return info;
}

CCommandInfo* RegisterPopupCommand(UINT commandId, const int* itemIds, int itemCount,
                                   const CRuntimeClass* popupClass, const CRuntimeClass* toolbarClass,
                                   const CRuntimeClass* menuBarClass, const CRuntimeClass* listClass,
                                   CIcon* icon, const CRuntimeClass* viewClass)
{
    CRefPtr<CMyMenu> menu(new CMyMenu);
    for (int item = 0; item < itemCount; ++item)
    {
        if (itemIds[item] == -1)
        {
            menu->AddCell(AFX_TBBUTTONX::CreateSeparator());
            continue;
        }
        // An id that is not registered yet is dropped from the menu without an error, so the order
        // of registration decides what the menu contains.
        CCommandInfo* command = FindCommandInfo(static_cast<UINT>(itemIds[item]));
        if (!command)
            continue;
        AFX_TBBUTTONX* cell = command->CreateButton();
        cell->SetRenderer(command->CreatePopupRenderer());
        menu->AddCell(cell);
    }
    if (viewClass)
        menu->SetViewClass(viewClass);
    // Null classes are passed on as they are; the callee puts in the defaults.
    return RegisterCommandWithSubmenu(commandId, kBuiltInMenusCategory, popupClass, toolbarClass,
                                      menuBarClass, listClass, menu, icon);
}

CCommandInfo* FindCommandInfo(UINT commandId)
{
    const auto found = State().byId.find(commandId);
    return found == State().byId.end() ? nullptr : found->second;
}

CRefPtr<CIcon> GetToolbarImage(int index)
{
    CTsImageList* list = State().frameworkImages;
    // Before a list is set the result is an empty reference, which registers a command without a
    // picture.
    return list ? list->GetImageIcon(index) : CRefPtr<CIcon>();
}

AFX_TBBUTTONX* GetEmptyBarSizingCell()
{
    CRegistryState& state = State();
    if (!state.sizingCell)
    {
        CCommandInfo* command = FindCommandInfo(kExitCommand);
        // The failure is not remembered: a call made before the exit command is registered returns
        // null, and a later one can still build the cell.
        if (!command)
            return nullptr;
        state.sizingCell = command->CreateButton();
        state.sizingCell->SetRenderer(command->CreateToolbarRenderer());
        state.sizingCell->SetDisplayStyle(AFX_TBBUTTONX::kStyleDefault);
    }
    return state.sizingCell;
}

std::unique_ptr<CCommandIterator> GetAllCommandsIterator()
{
    // The iterator is given the address of the registry's own list, not a copy.
    return std::make_unique<CCommandIterator>(&State().commands.m_items);
}

int GetRegisteredCommandCount()
{
    // Counts registrations, not distinct ids: an id registered twice adds two.
    return static_cast<int>(State().commands.m_items.size());
}

CTsImageList* GetFrameworkImageList()
{
    return State().frameworkImages;
}

void FreeCommandRegistry()
{
    CRegistryState& state = State();
    // The cell was made from a command, so it goes before the commands do.
    delete state.sizingCell;
    state.sizingCell = nullptr;
    for (CCommandInfo* info : state.commands.m_items)
        delete info;
    state.commands.m_items.clear();
    state.byId.clear();
    if (state.frameworkImages)
        state.frameworkImages->Release();
    state.frameworkImages = nullptr;
}

bool AddImageStrip(CTsImageList::instanceData* instance, CTsImageList* list, UINT bitmapId)
{
    CBitmap strip;
    if (!instance || !strip.LoadBitmap(bitmapId))
        return false;
    return list->AddMasked(instance, 0, strip, RGB(0, 128, 0)) >= 0;
}

namespace framework_commands
{
void SetFrameworkImageList(CTsImageList* list)
{
    CRegistryState& state = State();
    // The new reference is taken before the old one is dropped, so setting the list that is
    // already held cannot destroy it.
    if (list)
        list->AddRef();
    if (state.frameworkImages)
        state.frameworkImages->Release();
    state.frameworkImages = list;
}
} // namespace framework_commands
