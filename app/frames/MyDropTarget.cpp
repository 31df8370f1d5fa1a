/*
 * Accepts OLE drags that carry a file list and hands the dropped list to the main frame.
 */
#include "app/frames/MyDropTarget.h"

#include "app/frames/MainFrame.h"

DWORD CMyDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD, POINT)
{
    return data->IsDataAvailable(CF_HDROP) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DWORD CMyDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point)
{
    return OnDragEnter(window, data, keyState, point);
}

bool CMyDropTarget::OnDrop(CWnd*, COleDataObject* data, DWORD, POINT)
{
    HGLOBAL files = data->GetGlobalData(CF_HDROP);
    if (!files)
        return false;
    SetForegroundWindow(m_frame->GetSafeHwnd());
    m_frame->OpenDroppedFiles(static_cast<HDROP>(files));
    // OpenDroppedFiles only reads the list, so the memory is freed here, after its last use.
    GlobalFree(files);
    return true;
}
