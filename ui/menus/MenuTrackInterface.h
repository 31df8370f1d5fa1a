#pragma once

#include "platform/os/win32/Win32.h"

class AFX_TBBUTTONX;
class CMenuTrackInterface;
class CWnd;

// What a customisation drag tells each bar it passes and what the bar answers.
struct CCellDragRecord
{
    AFX_TBBUTTONX* cell = nullptr;
    CMenuTrackInterface* source = nullptr;
    int sourceIndex = -1;
    POINT start{};
    CMenuTrackInterface* target = nullptr;
    int dropIndex = -1;
    // 0 nothing, 1 make the cell start a group, 2 remove its group start, 3 insert at the drop index.
    int action = 0;
};

// Everything that shows cells and takes part in menu tracking and customisation: toolbars, the menu bar and
// the pop-up menu windows. The cells ask their owner for its bar kind and colours.
class CMenuTrackInterface
{
public:
    static constexpr int kToolbar = 0;
    static constexpr int kMenuBar = 1;
    static constexpr int kPopupMenu = 2;

    virtual ~CMenuTrackInterface() = default;

    virtual AFX_TBBUTTONX* GetHotCell(int* state) = 0;
    virtual void SetHotCell(AFX_TBBUTTONX* cell, int state) = 0;
    virtual AFX_TBBUTTONX* CellFromPoint(int x, int y) = 0;
    virtual int GetDropIndex(int x, int y, CCellDragRecord* record) = 0;
    virtual void SetInsertMark(int index) = 0;
    virtual void GetPopupPosition(AFX_TBBUTTONX* cell, int cx, int cy, POINT* position) = 0;
    virtual void CloseMenu() = 0;
    virtual void HideMenu() = 0;
    virtual void SetExpandedCell(AFX_TBBUTTONX* cell) = 0;
    virtual AFX_TBBUTTONX* GetExpandedCell() = 0;
    virtual int QueryCell(AFX_TBBUTTONX*) { return 0; }
    virtual AFX_TBBUTTONX* GetFirstCell() = 0;
    virtual bool ContainsWindow(HWND window) = 0;
    virtual void TakeText(const char*) {}
    virtual void ResetCell(AFX_TBBUTTONX*) {}
    virtual void RemoveCell(AFX_TBBUTTONX*) {}
    virtual bool IsGroupStart(AFX_TBBUTTONX*) { return false; }
    virtual void SetGroupStart(AFX_TBBUTTONX*, bool) {}
    virtual int GetDisplayStyle(AFX_TBBUTTONX*) { return 0; }
    virtual void SetDisplayStyle(AFX_TBBUTTONX*, int) {}
    virtual void ResetCellImage(AFX_TBBUTTONX*) {}
    virtual int GetBarKind() = 0;
    virtual void SetBarKind(int) {}
    virtual COLORREF GetColor(int kind) = 0;
    virtual CWnd* GetCustomizeSheet() { return nullptr; }
    virtual void InvalidateCell(AFX_TBBUTTONX* cell) = 0;
    virtual void RecalcCells() {}
    virtual void DetachCell(AFX_TBBUTTONX*) {}
    virtual void InsertCell(AFX_TBBUTTONX*, int) {}
    virtual void MoveCell(AFX_TBBUTTONX*, int) {}
    virtual bool IsVerticalBar() = 0;
};
