/*
 * Answers the drag loop's questions through an embedded COM object that forwards to virtual
 * methods, so a derived class can change the rules. The interface counts no references; the object
 * must outlive the drag.
 */
#include "platform/window/win32/OleDropSource.h"

#include "platform/window/win32/Wnd.h"

COleDropSource::COleDropSource()
{
    m_interface.owner = this;
}

SCODE COleDropSource::QueryContinueDrag(bool escapePressed, DWORD keyState)
{
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    // Either button keeps the drag going; it drops once both are up.
    if (!(keyState & (MK_LBUTTON | MK_RBUTTON)))
        return DRAGDROP_S_DROP;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

HRESULT STDMETHODCALLTYPE COleDropSource::XDropSource::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IDropSource)
    {
        *object = static_cast<IDropSource*>(this);
        // No AddRef, as AddRef and Release here return constants.
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleDropSource::XDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    try
    {
        return owner->QueryContinueDrag(escapePressed != FALSE, keyState);
    }
    catch (...)
    {
        ReportCallbackException();
        // After an exception the drag ends without a drop.
        return DRAGDROP_S_CANCEL;
    }
}

HRESULT STDMETHODCALLTYPE COleDropSource::XDropSource::GiveFeedback(DWORD effect)
{
    try
    {
        return owner->GiveFeedback(effect);
    }
    catch (...)
    {
        ReportCallbackException();
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
}
