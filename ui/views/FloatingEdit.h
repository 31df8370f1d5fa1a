#pragma once

#include "platform/window/win32/StandardControls.h"

class CFont;
class CNListView;
class CNTreeView;

// The one-line editor that a view opens over an item's label to rename it. It grows to the right as the
// name grows, commits on Enter or when it loses the focus, and cancels on Escape; its view does the renaming.
class CFloatingEdit : public CEdit
{
public:
    // The child id that the views give it.
    static constexpr UINT kEditId = 2;

    void SetEditFont(CFont* font, bool redraw = true);
    // Set while the view applies the new name, so that losing the focus to a message box then ends nothing.
    void SetBusy(bool busy) { m_busy = busy; }
    bool IsBusy() const { return m_busy; }

protected:
    virtual void EndEdit(bool cancel) = 0;
    virtual void RepaintOwner() = 0;

private:
    void OnChar(WPARAM character, LPARAM flags);
    void OnKillFocus();
    void OnChange();
    LRESULT OnGetDlgCode(WPARAM, LPARAM);
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override {}

    int m_maxCharWidth = 0;
    CFont* m_font = nullptr;
    bool m_busy = false;

    DECLARE_MESSAGE_MAP()
};

class CNListFloatingEdit : public CFloatingEdit
{
public:
    explicit CNListFloatingEdit(CNListView* view) : m_view(view) {}

private:
    void EndEdit(bool cancel) override;
    void RepaintOwner() override;
    CNListView* m_view;
};

class CNTreeFloatingEdit : public CFloatingEdit
{
public:
    explicit CNTreeFloatingEdit(CNTreeView* view) : m_view(view) {}

private:
    void EndEdit(bool cancel) override;
    void RepaintOwner() override;
    CNTreeView* m_view;
};
