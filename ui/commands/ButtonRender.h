#pragma once

#include "platform/Object.h"
#include "platform/window/win32/DC.h"

class AFX_TBBUTTONX;
class CWnd;

// How a cell looks where it is shown. A cell owns exactly one renderer; the same command is drawn by a
// different class on a toolbar, on a menu bar, in a pop-up menu and in the customisation lists.
class CButtonRender : public CObject
{
    DECLARE_DYNCREATE(CButtonRender)

public:
    virtual void Draw(CDC&, AFX_TBBUTTONX*) {}
    // The picture of the cell as it becomes hot or normal again.
    virtual void DrawState(CDC& dc, bool /*hot*/, AFX_TBBUTTONX* cell) { Draw(dc, cell); }
    virtual void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) { size = SIZE{0, 0}; }
    virtual CButtonRender* Clone() const;
    virtual bool IsPopupHit(int x, int y, AFX_TBBUTTONX* cell);
    // A command id of the system menu's range goes as WM_SYSCOMMAND, any other as WM_COMMAND.
    virtual void Execute(CWnd* target, AFX_TBBUTTONX* cell);
    virtual bool ShowsImageByDefault() const { return true; }
    virtual bool ShowsTextByDefault() const { return true; }
    virtual int GetTextMode() const { return 3; }
};

class CSeparatorRender : public CButtonRender
{
    DECLARE_DYNCREATE(CSeparatorRender)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC&, bool, AFX_TBBUTTONX*) override {}
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override { size = SIZE{6, 10}; }
};

// A plain toolbar button: the image, and the text when the display style asks for it.
class CSimpleToolbarButton : public CButtonRender
{
    DECLARE_DYNCREATE(CSimpleToolbarButton)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
    bool ShowsTextByDefault() const override { return false; }

private:
    void DrawContents(CDC& dc, AFX_TBBUTTONX* cell, bool faceFill);
};

// A button whose right part opens a menu.
class CPulldownToolbarButton : public CButtonRender
{
    DECLARE_DYNCREATE(CPulldownToolbarButton)

public:
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
    bool IsPopupHit(int x, int y, AFX_TBBUTTONX* cell) override;
};

// An item of an own pop-up menu and a row of the customisation lists: image box, text, key text.
class CTextMenuCell : public CButtonRender
{
    DECLARE_DYNCREATE(CTextMenuCell)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
    bool IsPopupHit(int, int, AFX_TBBUTTONX*) override { return false; }

private:
    void Paint(CDC& dc, AFX_TBBUTTONX* cell, int state, bool fillNormal);
};

// An item that opens a submenu: text and an arrow.
class CPopupMenuCell : public CButtonRender
{
    DECLARE_DYNCREATE(CPopupMenuCell)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;

private:
    void Paint(CDC& dc, AFX_TBBUTTONX* cell, int state);
};

// Helpers the renderers share.
namespace cell_drawing
{
// The size of the text in the menu font (turned for a vertical bar), with the format's DT_CALCRECT.
SIZE MeasureText(CDC& dc, const char* text, UINT format, bool vertical = false);
// Engraved, as the disabled-text routine draws: the text in the button highlight one pixel right and down,
// then in grey in place.
void DrawDisabledText(CDC& dc, const char* text, RECT rect, UINT format);
// A 3-D frame one pixel wide.
void DrawFrame(CDC& dc, const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
// The halftone of a checked button, aligned to the rectangle.
void FillHalftone(CDC& dc, const RECT& rect);
// A monochrome bitmap resource copied in the DC's text and background colours.
void CopyMonochromeBitmap(CDC& dc, UINT id, int x, int y, int cx, int cy);
} // namespace cell_drawing
