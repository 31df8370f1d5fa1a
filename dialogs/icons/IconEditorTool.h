#pragma once

#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

class CIconEditorDialog;

// What a click in the editor's grid or preview does to the picture. Coordinates are picture pixels; the
// base does nothing.
class CIconEditorTool : public CObject
{
public:
    CIconEditorTool(CIconEditorDialog* dialog, HDC colorDC, HDC maskDC, COLORREF color, bool transparent);

    virtual void OnLButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual void OnMouseMove(int x, int y);
    virtual void SetToolCursor();

    void SetColor(COLORREF color, bool transparent);
    void SetSize(int width, int height);

protected:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool IsTransparent(int x, int y) const;
    COLORREF ColorAt(int x, int y) const;
    // Black in the colour image under a transparent pixel, so that the pair draws as an icon.
    void SetPixelTo(int x, int y, COLORREF color, bool transparent);

    CIconEditorDialog* m_dialog;
    HDC m_colorDC;
    HDC m_maskDC;
    COLORREF m_color;
    bool m_transparent;
    int m_width = 16;
    int m_height = 16;
};

class CPencilTool : public CIconEditorTool
{
public:
    using CIconEditorTool::CIconEditorTool;

    void OnLButtonDown(int x, int y) override;
    void OnMouseMove(int x, int y) override;
    void SetToolCursor() override;

private:
    void Paint(int x, int y);
};

// Fills the region connected through horizontal and vertical neighbours, never beyond the picture.
class CPaintBucketTool : public CIconEditorTool
{
public:
    using CIconEditorTool::CIconEditorTool;

    void OnLButtonDown(int x, int y) override;
    void SetToolCursor() override;
};
