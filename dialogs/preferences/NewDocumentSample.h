#pragma once

#include "platform/os/win32/Win32.h"

class CDocument;
class CFont;
class CMDIFrameWnd;
class CWnd;

// The live sample of the New page: an empty archive window that the program makes inside the page's frame, with
// its folder tree and its file list under a column header. Every change on the page goes to it at once.
class CNewDocumentSample
{
public:
    virtual ~CNewDocumentSample() = default;

    // Makes the sample's document and window inside the frame, whose MDI client has its size already. False when
    // no file list came of it.
    virtual bool Open(CMDIFrameWnd* frame) = 0;
    // Null until Open made one.
    virtual CDocument* GetDocument() const = 0;
    // The pane of the file list with its header, which takes the view commands (list or details, the sorts);
    // null when there is none. Each of the members below asks it nothing while there is none.
    virtual CWnd* GetListPane() const = 0;

    // The window that hears of the pane: a caption clicked (GetColumnClickMessage, with the column as wParam) and,
    // posted, a new size of the sample or its split (GetPaneResizedMessage).
    virtual void SetNotifyWindow(CWnd* window) = 0;
    virtual UINT GetColumnClickMessage() const = 0;
    virtual UINT GetPaneResizedMessage() const = 0;

    virtual bool IsColumnHidden(int column) const = 0;
    virtual void ShowColumn(int column, bool show) = 0;
    // For the tree and the list; the caller keeps the font alive as long as the sample.
    virtual void SetViewFont(CFont* font) = 0;

    // The sizes of the sample's window and split as they are now, and whether they have changed since.
    virtual void RememberSizes() = 0;
    virtual bool SizesChanged() const = 0;
    // Keeps the layout for the archive windows to come: the tree's and the list's, with the window's sizes.
    virtual void SaveLayout() = 0;
};
