#pragma once

// The pictures of the commands and the program's toolbars.
#define IDB_FRAMEWORK_IMAGES_SMALL 202
#define IDB_FRAMEWORK_IMAGES_LARGE 203
#define IDB_COMMAND_IMAGES_SMALL 21200
#define IDB_COMMAND_IMAGES_LARGE 170
// Monochrome arrows of the cells that open menus.
#define IDB_SUBMENU_ARROW 177
#define IDB_DROPDOWN_ARROW 21207

#define IDR_MAIN_TOOLBAR 2
#define IDR_MENU_TOOLBAR 194
