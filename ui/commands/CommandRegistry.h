#pragma once

#include "platform/RefPtr.h"
#include "ui/drawing/TsImageList.h"

#include <memory>

class CCommandInfo;
class CCommandIterator;
class CIcon;
class AFX_TBBUTTONX;

// The process-wide registry of the commands that cells can show. Filled once at start-up on the GUI
// thread and freed at exit. The icons passed in are the caller's: the registry takes its own reference.

CCommandInfo* RegisterCommandInfo(UINT commandId, UINT categoryId, CIcon* icon,
                                  const CRuntimeClass* popupClass, const CRuntimeClass* toolbarClass,
                                  const CRuntimeClass* menuBarClass, const CRuntimeClass* listClass);
CCommandInfo* RegisterCommand(UINT commandId, UINT categoryId, CIcon* icon, const CRuntimeClass* popupClass,
                              const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
                              const CRuntimeClass* listClass);
// A null class stands for the pop-up command's default renderer of that place.
CCommandInfo* RegisterCommandWithSubmenu(UINT commandId, UINT categoryId, const CRuntimeClass* popupClass,
                                         const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
                                         const CRuntimeClass* listClass, class CMyMenu* submenu, CIcon* icon);
// A command that opens a menu of the listed commands (-1 a separator), in category 5044.
CCommandInfo* RegisterPopupCommand(UINT commandId, const int* itemIds, int itemCount,
                                   const CRuntimeClass* popupClass, const CRuntimeClass* toolbarClass,
                                   const CRuntimeClass* menuBarClass, const CRuntimeClass* listClass,
                                   CIcon* icon, const CRuntimeClass* viewClass);

// The entry of the id, the newest when registered twice; null when not registered.
CCommandInfo* FindCommandInfo(UINT commandId);
CRefPtr<CIcon> GetToolbarImage(int index);
// The cell that a toolbar without cells takes its size from.
AFX_TBBUTTONX* GetEmptyBarSizingCell();
std::unique_ptr<CCommandIterator> GetAllCommandsIterator();
int GetRegisteredCommandCount();
void FreeCommandRegistry();

// The framework's images and commands; runs once before the application's registrations.
void RegisterFrameworkCommands();
CTsImageList* GetFrameworkImageList();

// Cuts a strip bitmap resource of square images into an instance of the list, transparent in RGB(0,128,0).
bool AddImageStrip(CTsImageList::instanceData* instance, CTsImageList* list, UINT bitmapId);
