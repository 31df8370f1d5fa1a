#pragma once

#include "platform/window/win32/Wnd.h"

class CPreviewView;

// The commands of a print preview, as its bar's buttons send them.
constexpr UINT AFX_ID_PREVIEW_PRINT = 26600;
constexpr UINT AFX_ID_PREVIEW_NEXT = 26601;
constexpr UINT AFX_ID_PREVIEW_PREV = 26602;
constexpr UINT AFX_ID_PREVIEW_NUMPAGE = 26603;
constexpr UINT AFX_ID_PREVIEW_ZOOMIN = 26604;
constexpr UINT AFX_ID_PREVIEW_ZOOMOUT = 26605;
constexpr UINT AFX_ID_PREVIEW_CLOSE = 26606;

// The id of the bar while it lies across the top of the frame.
constexpr UINT AFX_IDW_PREVIEW_BAR = 0xE805;

// The row of buttons across the top of a frame in print preview. It takes its strip while the frame lays
// out and hands every click to the preview.
class CPreviewBar : public CWnd
{
public:
    explicit CPreviewBar(CPreviewView* preview) : m_preview(preview) {}

    bool Create(CWnd* frame);
    // Greys the buttons the preview cannot use where it is, and names the page button by what it would show.
    void UpdateButtons(bool next, bool previous, bool numPage, bool twoPagesShown, bool zoomIn, bool zoomOut);
    // Keys pressed on a button are the preview's.
    bool PreTranslateMessage(MSG* message) override;
    HWND GetButton(UINT id) const { return ::GetDlgItem(m_hWnd, static_cast<int>(id)); }
    // The buttons' commands from left to right.
    static const UINT kCommands[7];

protected:
    void PostNcDestroy() override { delete this; }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnSizeParent(WPARAM, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void AddButtons();

    CPreviewView* m_preview;
    int m_height = 0;
    HFONT m_font = nullptr;
};
