/*
 * Walks a fixed table of command ids and passes each row to the command registry, with an icon
 * where the row names one. RegisterApplicationCommands first fills one image list from a small and
 * a large strip, then takes the icons out of it by index, so the strips have to be in place before
 * the loop starts. The finished list goes back to the caller. A further command needs a row here,
 * and a picture in both strips if it is to have an icon.
 */
#include "app/ApplicationCommandTable.h"

#include "resources/strings/commands.h"
#include "resources/windows/commands_ids.h"
#include "ui/commands/ButtonRender.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/icons/ImageListIcon.h"

namespace
{
// Negative, so it cannot clash with an index into the image list.
constexpr int kNoImage = -1;

// One row: the command's id, the string id of its category, and its index in the image list or
// kNoImage.
struct CApplicationCommand
{
    UINT id;
    UINT category;
    int image;
};

// The image numbers point into the strips, not at rows of this table. Rows can move without
// changing an icon, but a picture inserted in the middle of a strip shifts the later numbers.
constexpr CApplicationCommand kCommands[] = {
    {ID_EDIT_PROPERTIES, IDS_CATEGORY_EDIT, 4},
    {ID_ACTION_CONVERT, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_DEINSTALL, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_COMPARE, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_BATCH_EXTRACT, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_VIEW, IDS_CATEGORY_ACTION, 22},
    {ID_ACTION_ADD, IDS_CATEGORY_ACTION, 23},
    {ID_ACTION_EXTRACT, IDS_CATEGORY_ACTION, 24},
    {ID_ACTION_TEST, IDS_CATEGORY_ACTION, 25},
    {ID_ACTION_RENAME, IDS_CATEGORY_ACTION, 26},
    {ID_ACTION_NEW_DIRECTORY, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_EXTRACT_INSTALL, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_NEW_SUBARCHIVE, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_CLOSE_SUBARCHIVE, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_OPEN_SUBARCHIVE, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_VIRUS_SCAN, IDS_CATEGORY_ACTION, kNoImage},
    {ID_ACTION_WIZARD, IDS_CATEGORY_ACTION, 53},
    {ID_TREE_COLLAPSE_BRANCH, IDS_CATEGORY_TREE, kNoImage},
    {ID_TREE_EXPAND_ALL, IDS_CATEGORY_TREE, kNoImage},
    {ID_TREE_EXPAND_BRANCH, IDS_CATEGORY_TREE, kNoImage},
    {ID_TREE_EXPAND_ONE_LEVEL, IDS_CATEGORY_TREE, kNoImage},
    {ID_VIEW_LIST, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_DETAILS, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_DATE, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_NAME, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_SIZE, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_TYPE, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_RATIO, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_PACKED, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_CRC, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_ATTRIBUTES, IDS_CATEGORY_VIEW, kNoImage},
    {ID_VIEW_SORT_COMMENT, IDS_CATEGORY_VIEW, kNoImage},
    {ID_OPTION_PREFERENCES, IDS_CATEGORY_OPTIONS, kNoImage},
    {ID_OPTION_PASSWORD, IDS_CATEGORY_OPTIONS, kNoImage},
    {ID_SELECT_PARENT, IDS_CATEGORY_HELP, 52},
    {ID_HELP_TIP_OF_THE_DAY, IDS_CATEGORY_HELP, kNoImage},
    {ID_EDIT_SELECT_WILDCARD, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_NAME, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_SIZE, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_PACKED, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_RATIO, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_TYPE, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_DATE, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_CRC, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_ATTRIBUTES, IDS_CATEGORY_EDIT, kNoImage},
    {ID_HEADER_SHOW_COMMENT, IDS_CATEGORY_EDIT, kNoImage},
};
} // namespace

CRefPtr<CTsImageList> RegisterApplicationCommands()
{
    CRefPtr<CTsImageList> images(new CTsImageList);
    CTsImageList::instanceData* small = images->Create(16, 16, 9, 0, 10);
    CTsImageList::instanceData* large = images->AddInstance(32, 32, 8);
    // One index serves both sizes, so the two strips must hold their pictures in the same order.
    AddImageStrip(small, images, IDB_COMMAND_IMAGES_SMALL);
    AddImageStrip(large, images, IDB_COMMAND_IMAGES_LARGE);
    for (const CApplicationCommand& command : kCommands)
    {
        // ID_ACTION_VIEW has 22 and gets the icon at index 22; ID_ACTION_CONVERT has kNoImage and
        // gets a null icon, without asking the list for index -1.
        CRefPtr<CIcon> icon =
            command.image == kNoImage ? CRefPtr<CIcon>() : images->GetImageIcon(command.image);
        RegisterCommand(command.id, command.category, icon, RUNTIME_CLASS(CTextMenuCell),
                        RUNTIME_CLASS(CSimpleToolbarButton), RUNTIME_CLASS(CSimpleToolbarButton),
                        RUNTIME_CLASS(CTextMenuCell));
    }
    return images;
}
