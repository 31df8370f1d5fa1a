/*
 * Fills the registry with the framework's own commands and their pictures. The image list comes
 * first, because each picture is fetched from it by index while its command is registered. Plain
 * commands, the name field and the button-image range follow, and the two pop-up menus come last,
 * since a menu picks up only items that are already registered. The tables supply the ids,
 * categories and image indexes, and the registry owns the resulting entries.
 */
#include "resources/strings/commands.h"
#include "resources/windows/commands_ids.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/MenuBarCells.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/icons/ImageListIcon.h"
#include "ui/menus/MenuItemView.h"

#include <iterator>

namespace framework_commands
{
// Defined in CommandRegistry.cpp and declared here rather than in the header, so the two
// signatures must be kept in step by hand.
void SetFrameworkImageList(CTsImageList* list);
}

namespace
{
// The largest UINT value, used for commands that are given no category string.
constexpr UINT kNoCategory = static_cast<UINT>(-1);
// Marks a row without a picture. It has to stay negative, as 0 and above are positions in the
// strip.
constexpr int kNoImage = -1;
// The button images of the "Change Button Image" grid follow the framework's own images in its strip.
constexpr int kFirstButtonImage = 39;

struct CFrameworkCommand
{
    UINT id;
    UINT category;
    // A zero-based position in the image strip, or kNoImage.
    int image;
};

// Registered from top to bottom, which is also the order in which the registry lists them. The
// numbers follow the strip: ID_FILE_SAVE takes image 19, so inserting a picture ahead of it shifts
// this and the later indexes.
constexpr CFrameworkCommand kCommands[] = {
    {ID_FILE_SAVE_AS, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_SAVE, IDS_CATEGORY_FILE, 19},
    {ID_FILE_NEW, IDS_CATEGORY_FILE, 20},
    {ID_FILE_CLOSE_ALL, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_PRINT, IDS_CATEGORY_FILE, 21},
    {ID_FILE_OPEN, IDS_CATEGORY_FILE, 22},
    {ID_FILE_PRINT_SETUP, IDS_CATEGORY_FILE, 29},
    {ID_FILE_PRINT_PREVIEW, IDS_CATEGORY_FILE, 30},
    {ID_EDIT_CUT, IDS_CATEGORY_EDIT, 25},
    {ID_EDIT_COPY, IDS_CATEGORY_EDIT, 26},
    {ID_EDIT_PASTE, IDS_CATEGORY_EDIT, 27},
    {ID_EDIT_CLEAR, IDS_CATEGORY_EDIT, 28},
    {ID_EDIT_SELECT_ALL, IDS_CATEGORY_EDIT, kNoImage},
    {ID_EDIT_DESELECT_ALL, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HELP_INDEX, IDS_CATEGORY_HELP, 31},
    {ID_HELP_USING, IDS_CATEGORY_HELP, kNoImage},
    {ID_HELP_TOPIC, IDS_CATEGORY_HELP, kNoImage},
    {ID_CONTEXT_HELP, IDS_CATEGORY_HELP, 18},
    {ID_APP_ABOUT, IDS_CATEGORY_HELP, 17},
    {ID_WINDOW_NEW, IDS_CATEGORY_HELP, 8},
    {ID_WINDOW_ARRANGE, IDS_CATEGORY_HELP, kNoImage},
    {ID_FILE_CLOSE, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE1, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE2, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE3, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE4, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE5, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE6, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE7, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE8, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE9, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE10, IDS_CATEGORY_FILE, kNoImage},
    {ID_FILE_MRU_FILE11, IDS_CATEGORY_FILE, kNoImage},
    {ID_APP_EXIT, IDS_CATEGORY_FILE, kNoImage},
    {ID_VIEW_TOOLBAR, IDS_CATEGORY_OPTIONS, kNoImage},
    {ID_VIEW_STATUS_BAR, IDS_CATEGORY_OPTIONS, kNoImage},
    {ID_WINDOW_CASCADE, IDS_CATEGORY_HELP, 13},
    {ID_WINDOW_TILE_HORZ, IDS_CATEGORY_HELP, 14},
    {ID_HELP_FINDER, IDS_CATEGORY_HELP, kNoImage},
    // Nothing the program loads carries Customize: the toolbars offer it on their context menu.
    {ID_VIEW_CUSTOMIZE, IDS_CATEGORY_OPTIONS, kNoImage},
    {ID_CELL_RESET, kNoCategory, kNoImage},
    {ID_CELL_DELETE, kNoCategory, kNoImage},
};

// Registered after the name field, all without category or picture. They must precede the context
// menu that lists them.
constexpr UINT kLaterCustomizeCommands[] = {
    ID_CELL_COPY_IMAGE,          ID_CELL_PASTE_IMAGE,          ID_CELL_RESET_IMAGE,
    ID_CELL_EDIT_IMAGE,          ID_CELL_STYLE_DEFAULT,        ID_CELL_STYLE_TEXT,
    ID_CELL_STYLE_TEXT_IN_MENUS, ID_CELL_STYLE_IMAGE_AND_TEXT, ID_CELL_BEGIN_GROUP,
};

// The cell context menu from top to bottom, with -1 for a separator. Every other id needs an
// earlier registration, or its line is missing from the menu.
constexpr int kContextItems[] = {
    ID_CELL_RESET,
    ID_CELL_DELETE,
    -1,
    ID_CELL_NAME,
    -1,
    ID_CELL_COPY_IMAGE,
    ID_CELL_PASTE_IMAGE,
    ID_CELL_RESET_IMAGE,
    ID_CELL_EDIT_IMAGE,
    ID_POPUP_CHANGE_IMAGE,
    -1,
    ID_CELL_STYLE_DEFAULT,
    ID_CELL_STYLE_TEXT,
    ID_CELL_STYLE_TEXT_IN_MENUS,
    ID_CELL_STYLE_IMAGE_AND_TEXT,
    -1,
    ID_CELL_BEGIN_GROUP,
};

// The pop-up menu and list places get a text cell, while the toolbar and menu bar places get a
// simple button.
void RegisterPlain(UINT id, UINT category, int image)
{
    // An empty reference stands for no picture, so the image list is not asked for index -1.
    CRefPtr<CIcon> icon = image == kNoImage ? CRefPtr<CIcon>() : GetToolbarImage(image);
    RegisterCommand(id, category, icon, RUNTIME_CLASS(CTextMenuCell), RUNTIME_CLASS(CSimpleToolbarButton),
                    RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CTextMenuCell));
}
} // namespace

void RegisterFrameworkCommands()
{
    CRefPtr<CTsImageList> images(new CTsImageList);
    // One list holds the pictures in two sizes, 16 and 32 pixels square. Icons are requested by
    // index with no size, so a picture needs the same position in both strips.
    CTsImageList::instanceData* small = images->Create(16, 16, 9, 0, 10);
    CTsImageList::instanceData* large = images->AddInstance(32, 32, 8);
    AddImageStrip(small, images, IDB_FRAMEWORK_IMAGES_SMALL);
    AddImageStrip(large, images, IDB_FRAMEWORK_IMAGES_LARGE);
    // The registry takes its own reference, so the list outlives the local one. From here on
    // GetToolbarImage can deliver pictures.
    framework_commands::SetFrameworkImageList(images);

    for (const CFrameworkCommand& command : kCommands)
        RegisterPlain(command.id, command.category, command.image);
    const CRuntimeClass* title = RUNTIME_CLASS(CCustomizeTitleEditMenuCell);
    // The name field uses the same renderer class in all four places and has no icon.
    RegisterCommand(ID_CELL_NAME, kNoCategory, nullptr, title, title, title, title);
    for (const UINT id : kLaterCustomizeCommands)
        RegisterPlain(id, kNoCategory, kNoImage);
    // The grid of "Change Button Image" makes its cells from these commands' prototypes, so every one of
    // them must be registered before the grid can open.
    // The grid shows them as buttons, pictures alone.
    for (UINT id = ID_BUTTON_IMAGE_FIRST; id <= ID_BUTTON_IMAGE_LAST; ++id)
    {
        // The first id of the range takes image 39, the next one 40, and so on, so the ids and the
        // strip must run in the same order without gaps.
        CRefPtr<CIcon> icon =
            GetToolbarImage(kFirstButtonImage + static_cast<int>(id - ID_BUTTON_IMAGE_FIRST));
        const CRuntimeClass* button = RUNTIME_CLASS(CSimpleToolbarButton);
        RegisterCommand(id, kNoCategory, icon, button, button, button, RUNTIME_CLASS(CTextMenuCell));
    }

    // The item list is empty because the icon view set here presents the submenu. This command is
    // itself an item of the context menu, so it must be registered before that.
    RegisterPopupCommand(ID_POPUP_CHANGE_IMAGE, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr)
        ->SetSubmenuView(RUNTIME_CLASS(CIconMenuView));
    CCommandInfo* context =
        RegisterPopupCommand(ID_POPUP_CELL_CONTEXT, kContextItems, static_cast<int>(std::size(kContextItems)),
                             nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    AFX_TBBUTTONX* prototype = context->GetButton();
    // The flag is added to those already set, so the prototype keeps its other flags.
    prototype->SetFlags(prototype->GetFlags() | AFX_TBBUTTONX::kAlwaysEnabled);
}
