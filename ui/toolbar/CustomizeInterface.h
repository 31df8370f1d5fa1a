#pragma once

#include "platform/os/win32/Win32.h"

class AFX_TBBUTTONX;
class CMenuTrackInterface;
class CWnd;

// What the open customisation sheet offers the bars while it runs.
class CCustomizeInterface
{
public:
    virtual ~CCustomizeInterface() = default;

    virtual void SelectCell(AFX_TBBUTTONX* cell, CMenuTrackInterface* bar) = 0;
    // Drags the cell from the bar; the low byte of the key flags is 1 when this press selected it.
    virtual void DragCell(POINT screenPoint, AFX_TBBUTTONX* cell, CMenuTrackInterface* bar, int index,
                          int flags, UINT keyFlags) = 0;
    virtual int ShowContextMenu(int x, int y, const RECT* exclude) = 0;
    virtual CWnd* GetOwnerSheet() = 0;
};
