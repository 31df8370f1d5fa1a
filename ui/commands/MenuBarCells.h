#pragma once

#include "platform/String.h"
#include "ui/commands/ButtonRender.h"

// A pop-up command as a flat title of the menu bar.
class CMenuBarCell : public CButtonRender
{
    DECLARE_DYNCREATE(CMenuBarCell)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC& dc, bool hot, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
    int GetTextMode() const override { return 0; }

protected:
    // The text's room: the rectangle less 2 pixels at each side.
    static RECT TextRect(const AFX_TBBUTTONX* cell);
    void DrawFrameOnly(CDC& dc, AFX_TBBUTTONX* cell);
    void DrawText(CDC& dc, AFX_TBBUTTONX* cell, RECT rect);
};

// A pop-up command as a toolbar button with a drop-down arrow.
class CToolbarMenuCell : public CMenuBarCell
{
    DECLARE_DYNCREATE(CToolbarMenuCell)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
};

// A labelled text field inside an own pop-up menu.
class CEditMenuCell : public CButtonRender
{
    DECLARE_DYNCREATE(CEditMenuCell)

public:
    CEditMenuCell() = default;
    explicit CEditMenuCell(UINT labelId);

    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC& dc, AFX_TBBUTTONX* cell) override;
    CButtonRender* Clone() const override;
    // Tells the target that the field was chosen: WM_NOTIFY from id 100 with code 1167 and an empty text.
    void Execute(CWnd* target, AFX_TBBUTTONX* cell) override;
    virtual void OnFieldChanged() {}

    const CString& GetLabel() const { return m_label; }

protected:
    CString m_label;
};

// The "&Name:" field of the customisation context menu.
class CCustomizeTitleEditMenuCell : public CEditMenuCell
{
    DECLARE_DYNCREATE(CCustomizeTitleEditMenuCell)

public:
    CCustomizeTitleEditMenuCell();
};

// The frame of a combo box; it draws no text.
class CComboBoxCell : public CButtonRender
{
    DECLARE_DYNCREATE(CComboBoxCell)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void DrawState(CDC&, bool, AFX_TBBUTTONX*) override {}
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override { size = SIZE{22, 100}; }
};

// The caption buttons of a maximised MDI child on the menu bar.
class CMDICaptionRender : public CButtonRender
{
public:
    void DrawState(CDC&, bool, AFX_TBBUTTONX*) override {}

protected:
    static void DrawCaption(CDC& dc, AFX_TBBUTTONX* cell, UINT kind, int rightInset);
};

class CMDIMinimizeRender : public CMDICaptionRender
{
    DECLARE_DYNCREATE(CMDIMinimizeRender)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override;
};

class CMDIRestoreRender : public CMDICaptionRender
{
    DECLARE_DYNCREATE(CMDIRestoreRender)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override;
};

class CMDICloseRender : public CMDICaptionRender
{
    DECLARE_DYNCREATE(CMDICloseRender)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override;
};

// The system-menu button of a maximised MDI child: the application's small icon.
class CMDISystemMenuRender : public CMDICaptionRender
{
    DECLARE_DYNCREATE(CMDISystemMenuRender)

public:
    void Draw(CDC& dc, AFX_TBBUTTONX* cell) override;
    void CalcSize(SIZE& size, CDC&, AFX_TBBUTTONX*) override { size = SIZE{16, 16}; }
};
