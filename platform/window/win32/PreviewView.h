#pragma once

#include "platform/window/win32/DC.h"
#include "platform/window/win32/View.h"

#include <map>
#include <memory>
#include <vector>

class CFrameWnd;
class CPreviewBar;
class CPrintInfo;

// Where the frame keeps the window it showed while its place belongs to a print preview.
constexpr UINT AFX_IDW_PANE_SAVE = 0xEA21;

// A print preview: it takes the place of the top-level frame's view, and shows the pages of another view as
// that view prints them on the printer, one or two at a time, to fit or enlarged. The frame's menu, bars and
// keys are put away until the preview closes, when everything comes back as it was.
//
// Each page is recorded once into a metafile whose reference is the printer, so the view measures and lays
// out against the printer exactly as when it prints, and the recording is then played scaled to the screen.
class CPreviewView : public CView
{
    DECLARE_DYNAMIC(CPreviewView)

public:
    enum Zoom
    {
        kZoomFit,
        kZoomMiddle,
        kZoomIn
    };

    // Shows the preview of `view` in its top-level frame. `info` comes prepared (OnPreparePrinting returned
    // true) with the printer's context in its dialog's hDC; the preview owns both from here, also when it
    // fails. Null when the preview could not start (the view's printing has ended again).
    static CPreviewView* Start(CView* view, CPrintInfo* info);
    ~CPreviewView() override;

    void OnDraw(CDC* dc) override;
    bool PreTranslateMessage(MSG* message) override;

    // One of the bar's commands (AFX_ID_PREVIEW_...).
    void OnPreviewCommand(UINT command);
    // The same once the current message is over, for a click that may close the preview.
    void PostCommand(UINT command);
    void NextPage();
    void PreviousPage();
    void TogglePageCount();
    void ZoomIn();
    void ZoomOut();
    // Gives the frame back as it was and ends the view's printing; the preview's window goes. With `print`,
    // the view then prints as its Print command does.
    void Close(bool print = false);

    bool CanGoNext() const;
    bool CanGoPrevious() const;
    bool CanChangePageCount() const;
    UINT GetCurrentPage() const { return m_currentPage; }
    UINT GetPagesShown() const { return m_zoom == kZoomFit ? m_pageCount : 1; }
    Zoom GetZoom() const { return m_zoom; }
    CView* GetPrintView() const { return m_view; }
    CPrintInfo* GetPrintInfo() const { return m_info.get(); }
    CPreviewBar* GetBar() const { return m_bar; }
    // The sheet of paper of the slot-th shown page, in client coordinates.
    RECT GetPaperRect(int slot) const;
    // The page as the view printed it into the metafile (kept by the preview); null past the last page.
    HENHMETAFILE GetPageMetafile(UINT page);

protected:
    CPreviewView();
    bool PreCreateWindow(CREATESTRUCTA& create) override;

    LRESULT OnEraseBackground(WPARAM, LPARAM) { return 1; }
    LRESULT OnSizeMessage(WPARAM, LPARAM);
    LRESULT OnHorizontalScroll(WPARAM wParam, LPARAM);
    LRESULT OnVerticalScroll(WPARAM wParam, LPARAM);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM);
    LRESULT OnLeftButtonDown(WPARAM, LPARAM lParam);
    LRESULT OnPostedCommand(WPARAM wParam, LPARAM);
    LRESULT OnDestroyMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    struct savedWindow
    {
        HWND window;
        bool shown;
        bool pane;
    };

    void MeasurePaper();
    void ChoosePageCount();
    bool TakeFrame(CFrameWnd* frame);
    void GiveFrameBack();
    void EndPrinting();
    // Undoes a start that failed; the preview is gone afterwards.
    void Abandon();
    void SetPage(UINT page);
    void SetZoom(Zoom zoom);
    void UpdateState();
    void UpdateScrollBars();
    void ScrollTo(int x, int y);
    void Scroll(int bar, int code);
    // Screen pixels for one printer pixel at the zoom.
    double ScaleOf(Zoom zoom) const;
    UINT LastPage() const;

    CView* m_view = nullptr;
    HWND m_viewWindow = nullptr;
    std::unique_ptr<CPrintInfo> m_info;
    CDC m_printer;
    CFrameWnd* m_frame = nullptr;
    CPreviewBar* m_bar = nullptr;
    bool m_printingBegun = false;
    bool m_closed = false;

    // What the frame showed.
    HMENU m_menu = nullptr;
    HACCEL m_accelerators = nullptr;
    CView* m_frameView = nullptr;
    std::vector<savedWindow> m_hidden;

    // The paper and the printable area within it, in printer pixels.
    SIZE m_paper{};
    POINT m_printableOffset{};
    SIZE m_printable{};

    UINT m_currentPage = 1;
    UINT m_pageCount = 1;
    Zoom m_zoom = kZoomFit;
    POINT m_scroll{};
    std::map<UINT, HENHMETAFILE> m_pages;
};
