#pragma once

#include "platform/os/win32/Win32.h"

#include <vector>

class CAcceleratorOwner;
class CCustomizeInterface;
class CTessaryToolBar;
class CWnd;

// What the customisation sheet and its pages need of the frame whose bars they customise.
class CCustomizeFrame
{
public:
    virtual ~CCustomizeFrame() = default;
    // Every bar of the frame enters customisation with the interface, or leaves it with none.
    virtual void SetCustomizeSheet(CCustomizeInterface* sheet) = 0;
    virtual CAcceleratorOwner* GetAccelerators() = 0;
    // Whether the window is one of the frame's bars or their floating frames.
    virtual bool IsBarWindow(HWND window) = 0;

    // The frame's toolbars, in its order.
    virtual std::vector<CTessaryToolBar*> GetToolBars() = 0;
    virtual CWnd* GetFrameWindow() = 0;
    virtual void ShowToolBar(CTessaryToolBar* bar, bool show) = 0;
    // The frame takes the bar, made as its child, and floats it with its top-left at the screen point.
    virtual void AddToolBar(CTessaryToolBar* bar, POINT where) = 0;
    // Destroys and deletes a bar that AddToolBar took.
    virtual void DeleteToolBar(CTessaryToolBar* bar) = 0;
    virtual bool IsToolBarFloating(CTessaryToolBar* bar) = 0;
    virtual void RecalcBarLayout() = 0;
    // Sets the large-buttons option and every bar's image size (16 or 32).
    virtual void SetToolbarButtonSize(int size) = 0;
};
