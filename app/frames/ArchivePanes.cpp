/*
 * Fills an archive window with one splitter row of two columns, makes a view in each, and links
 * the folder tree and the file list both ways.
 */
#include "app/frames/ArchivePanes.h"

#include "app/views/BiView.h"
#include "app/views/DirectoryView.h"
#include "app/views/FileView.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/CreateContext.h"
#include "platform/window/win32/SplitterWnd.h"

namespace
{
// The splitter lays the panes out to the frame's height; this is only their first one.
constexpr int kPaneHeight = 100;
} // namespace

bool CreateArchivePanes(CWnd* frame, CCreateContext* context, ArchivePanes& panes)
{
    auto* splitter = new CSplitterWnd;
    if (!splitter->CreateStatic(frame, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
    {
        // Without a handle the splitter can't delete itself, so a failed creation frees it here.
        delete splitter;
        return false;
    }
    // Stored before the views are made, so the caller has the splitter even when a later step
    // fails.
    panes.splitter = splitter;
    const SIZE left{CConfiguration::GetSplitterWidth(), kPaneHeight};
    if (!splitter->CreateView(0, 0, RUNTIME_CLASS(CDirectoryView), left, context) ||
        !splitter->CreateView(0, 1, RUNTIME_CLASS(CBiView), SIZE{100, kPaneHeight}, context))
        return false;
    panes.tree = dynamic_cast<CDirectoryView*>(splitter->GetPane(0, 0));
    panes.right = dynamic_cast<CBiView*>(splitter->GetPane(0, 1));
    if (!panes.tree || !panes.right)
        return false;
    CFileView* list = panes.right->GetFileView();
    panes.tree->SetFileView(list);
    // A right pane without a file list still counts as success; the tree has then been given null.
    if (list)
        list->SetDirectoryView(panes.tree);
    return true;
}
