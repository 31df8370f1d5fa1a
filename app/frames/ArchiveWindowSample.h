#pragma once

#include "app/views/FileView.h"
#include "dialogs/preferences/NewDocumentSample.h"

#include <optional>

class CArcDocTemplate;
class CBiView;
class CDirectoryView;

// The New page's sample as an empty archive window of the sample type: its document, opened inside the page's
// frame, with a folder tree (CDirectoryView) and a file list under its header (CBiView).
class CArchiveWindowSample : public CNewDocumentSample
{
public:
    // Without a type there is no sample.
    explicit CArchiveWindowSample(CArcDocTemplate* sampleTemplate) : m_template(sampleTemplate) {}

    bool Open(CMDIFrameWnd* frame) override;
    CDocument* GetDocument() const override { return m_document; }
    CWnd* GetListPane() const override;
    CBiView* GetRightView() const { return m_rightView; }
    CDirectoryView* GetTreeView() const { return m_treeView; }

    void SetNotifyWindow(CWnd* window) override;
    UINT GetColumnClickMessage() const override;
    UINT GetPaneResizedMessage() const override;
    bool IsColumnHidden(int column) const override;
    void ShowColumn(int column, bool show) override;
    void SetViewFont(CFont* font) override;
    void RememberSizes() override;
    bool SizesChanged() const override;
    void SaveLayout() override;

private:
    CArcDocTemplate* m_template;
    CDocument* m_document = nullptr;
    CBiView* m_rightView = nullptr;
    CDirectoryView* m_treeView = nullptr;
    std::optional<CFileView::WindowSizes> m_sizes;
};
