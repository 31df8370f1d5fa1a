#pragma once

#include "platform/window/win32/View.h"
#include "ui/views/ListColumnLayout.h"

class CFileHeaderView;
class CFont;
class CFileView;

// The message that the notify window receives with the column as wParam when a caption is clicked.
UINT GetColumnClickMessage();
// The message that the notify window receives, posted, when the pane's size changed (the window around it or
// the split was dragged).
UINT GetPaneResizedMessage();

// The right pane of an archive window: the column header on top of the file list.
class CBiView : public CView, public CListColumnLayout
{
    DECLARE_DYNCREATE(CBiView)

public:
    CBiView();
    ~CBiView() override;

    CFileView* GetFileView() const { return m_list; }
    CFileHeaderView* GetHeader() const { return m_header; }

    void ShowHeader(bool show) override;
    bool IsHeaderShown() const { return m_headerShown; }
    void SetSortColumn(int column, bool descending) override;
    void SetNotifyWindow(CWnd* window) { m_notify = window; }
    void OnColumnClick(int column);
    void GetColumnOrder(int order[kColumnCount]) const override;
    int GetColumnWidth(int column) const override;
    bool IsColumnHidden(int column) const;
    void ShowColumn(int column, bool show);
    void InvalidateList();
    void SetSampleMode(bool sample);
    void SaveSettings();
    void SetViewFont(CFont* font);

    void OnDraw(CDC*) override {}
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    bool OnCmdMsg(UINT id, int code, void* extra) override;

protected:
    bool PreCreateWindow(CREATESTRUCTA& create) override;

private:
    int OnCreate(CREATESTRUCTA* create);
    void OnSize(UINT type, int width, int height);
    BOOL OnEraseBkgnd(HDC) { return TRUE; }
    LRESULT OnMouseActivate(WPARAM, LPARAM) { return Default(); }
    void Layout();
    // The system's metrics may have changed: the header's height with them.
    LRESULT OnMetricsChange(WPARAM, LPARAM)
    {
        Layout();
        return 0;
    }
    void OnShowColumn(UINT id);
    void OnUpdateShowColumn(CCmdUI* cmdUI);

    CFileView* m_list;
    CFileHeaderView* m_header;
    bool m_headerShown;
    int m_sortColumn = 2;
    CWnd* m_notify = nullptr;

    DECLARE_MESSAGE_MAP()
};
