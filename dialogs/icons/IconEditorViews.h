#pragma once

#include "platform/window/win32/Wnd.h"

class CIconEditorDialog;
class CIconEditorTool;

// Marks transparent cells in the palette and the grid; made on first use, kept until the program ends.
HBRUSH GetEditorPatternBrush();

// A view of the working bitmaps over one of the dialog's static controls, centred in the static's area.
// The mouse goes to the current tool in picture pixels.
class CIconEditorBitsView : public CWnd
{
public:
    explicit CIconEditorBitsView(int scale) : m_scale(scale) {}

    bool Attach(CWnd* dialog, UINT staticId, HDC colorDC, HDC maskDC);
    void SetPictureSize(int width, int height);
    void SetTool(CIconEditorTool* tool) { m_tool = tool; }
    void RedrawPixel(int x, int y);
    void RedrawAll() { Invalidate(false); }
    // The window point of the centre of a picture pixel, for whoever plays the mouse.
    POINT PointOfPixel(int x, int y) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void DrawPicture(HDC dc) = 0;
    static void DrawFrames(HDC dc, const RECT& outer);

    int m_scale;
    HDC m_colorDC = nullptr;
    HDC m_maskDC = nullptr;
    int m_width = 16;
    int m_height = 16;

private:
    bool PixelAt(LPARAM point, int& x, int& y) const;
    void OnMouse(UINT message, LPARAM point);

    RECT m_area{};
    CIconEditorTool* m_tool = nullptr;
};

// Eight screen pixels to a picture pixel, with a grid between them.
class CIconEditFatBits : public CIconEditorBitsView
{
public:
    CIconEditFatBits() : CIconEditorBitsView(8) {}

protected:
    void DrawPicture(HDC dc) override;
};

// The picture at its actual size over the preview background.
class CIconEditorSmallBits : public CIconEditorBitsView
{
public:
    CIconEditorSmallBits() : CIconEditorBitsView(1) {}
    void SetBackground(COLORREF color) { m_background = color; }

protected:
    void DrawPicture(HDC dc) override;

private:
    COLORREF m_background = RGB(200, 200, 200);
};

// Sixteen colours in four rows and a transparent cell; a click selects and tells the dialog.
class CIconEditColorPalette : public CWnd
{
public:
    static constexpr int kTransparentCell = 16;

    bool Attach(CIconEditorDialog* dialog, UINT staticId);
    void GetCurrentColor(COLORREF& color, bool& transparent) const;
    int GetSelectedCell() const { return m_selected; }
    // The window point of a cell's centre.
    static POINT PointOfCell(int cell);
    static RECT CellRect(int cell);
    // -1 when the point is on no cell.
    static int CellAt(POINT point);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintCell(HDC dc, int cell) const;
    void OnClick(POINT point);

    CIconEditorDialog* m_dialog = nullptr;
    int m_selected = 15;
};
