#pragma once

#include "platform/String.h"
#include "platform/window/win32/GdiObject.h"
#include "platform/window/win32/ScrollView.h"

#include <functional>
#include <memory>

class CDC;
class CFloatingEdit;

// What the program's own tree and list share: a window class whose painting covers every pixel, the view font,
// the slow second click on a selected label that starts renaming it, and the one-line editor over that label
// while it is open (the frame's edit commands then act on it). Where a label lies and what renaming means, the
// subclass says.
class CLabelEditView : public CScrollView
{
    DECLARE_DYNAMIC(CLabelEditView)

public:
    // The timer that watches for the slow second click while the view is active.
    static constexpr UINT_PTR kSlowClickTimer = 1;

    // Hit-test flags for a point near the client area's edges or on nothing.
    static constexpr UINT kLeftOfClient = 0x01;
    static constexpr UINT kAboveClient = 0x02;
    static constexpr UINT kRightOfClient = 0x04;
    static constexpr UINT kBelowClient = 0x08;
    static constexpr UINT kNowhere = 0x10;

    CLabelEditView();
    ~CLabelEditView() override;

    // A copy of the font becomes the view's and the open editor's; a font that cannot be read changes nothing.
    void SetViewFont(CFont* font);
    virtual void RecalcLayout() = 0;
    // Applies (or with cancel drops) the open editor's name and closes it; false when the editor stays open.
    virtual bool EndEditLabel(bool cancel) = 0;

    bool OnCmdMsg(UINT id, int code, void* extra) override;
    void OnInitialUpdate() override;
    void OnActivateView(bool activate, CView* activated, CView* deactivated) override;

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;
    int OnCreate(CREATESTRUCTA* create);
    void OnDestroy();
    void OnSize(UINT type, int width, int height);
    void OnTimer(UINT_PTR id);
    LRESULT OnFocusChange(WPARAM wParam, LPARAM lParam);

    // The font has changed and the metrics are stale; the layout is made again after this.
    virtual void OnViewFontChanged() = 0;
    // Repaints what shows the selection, whose colours follow the focus and the activation.
    virtual void InvalidateSelection() = 0;
    // The slow second click has come: rename what is selected.
    virtual void OnSlowClick() = 0;
    // Whether an open editor is ended (its name applied) when the view stops being the active one.
    virtual bool EndsEditOnDeactivate() const { return false; }

    void Relayout();
    bool HasFocus() const;
    // Which of the flags of the client area's edges a point of the client area has: each margin, and twice
    // its width at the right and the bottom edges.
    UINT ClientEdgeFlags(POINT point) const;
    // A click on a selected label: when no double click follows in time, the timer starts renaming.
    void ArmSlowClick();
    // The metrics of the view font on the screen, from which each view works out its rows.
    TEXTMETRICA MeasureViewFont();
    // Page Up and Down scroll a page, Home and End to either end; false for any other key.
    bool ScrollForPageKey(UINT key);

    // The open editor, or null.
    CFloatingEdit* GetEditor() const { return m_edit.get(); }
    // Makes `edit` a child over the label's rectangle (logical coordinates); false, and no editor, when the
    // window cannot be made.
    bool CreateEditor(std::unique_ptr<CFloatingEdit> edit, const RECT& label);
    // Fills the new editor with the text, all of it selected, in the view font, and gives it the focus.
    void ShowEditor(const CString& text);
    // Destroys the editor, handing the focus back to the view when the editor had it.
    void CloseEditor();
    // Frames the open editor in black, drawn on the view's logical coordinates around the label it covers.
    void FrameEditor(CDC& dc) const;
    // Runs ask with the editor marked busy, so that a message box it shows ends nothing by taking the focus.
    bool AskWhileBusy(const std::function<bool()>& ask);

    CFont m_font;
    bool m_metricsValid = false;
    int m_leftMargin = 2;
    int m_topMargin = 2;

private:
    BOOL OnEraseBkgnd(HDC) { return TRUE; }

    std::unique_ptr<CFloatingEdit> m_edit;
    UINT_PTR m_timer = 0;
    bool m_slowClickPending = false;
    DWORD m_slowClickTick = 0;
    bool m_active = false;

    DECLARE_MESSAGE_MAP()
};
