/*
 * Receives the system's drag calls for one registered window and passes them on to virtual
 * handlers, which by default forward to the window if it is a CView. XDropTarget catches
 * exceptions, while Enter, Over, Leave and Drop convert the point and limit the effect to what the
 * source allows. The data object is kept in m_data from Enter until Leave or Drop.
 */
#include "platform/window/win32/OleDropTarget.h"

#include "platform/window/win32/OleDropSource.h"
#include "platform/window/win32/Wnd.h"
#include "platform/window/win32/View.h"

COleDropTarget::COleDropTarget()
{
    m_interface.owner = this;
}

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

// Any earlier registration is given up first, so a target serves one window at a time. If
// registering fails, m_handle stays null and there is nothing to revoke later.
bool COleDropTarget::Register(CWnd* window)
{
    Revoke();
    if (!window || !window->GetSafeHwnd() || FAILED(RegisterDragDrop(window->GetSafeHwnd(), &m_interface)))
        return false;
    m_handle = window->GetSafeHwnd();
    return true;
}

void COleDropTarget::Revoke()
{
    if (m_handle)
        RevokeDragDrop(m_handle);
    m_handle = nullptr;
    // Lets go of the data in case a drag was still over the window.
    m_data.Release();
}

DWORD COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point)
{
    // A window that is no view, or a null one, refuses the drag; accepting there takes an
    // override.
    if (auto* view = dynamic_cast<CView*>(window))
        return view->OnDragEnter(data, keyState, point);
    return DROPEFFECT_NONE;
}

DWORD COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point)
{
    if (auto* view = dynamic_cast<CView*>(window))
        return view->OnDragOver(data, keyState, point);
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* window)
{
    if (auto* view = dynamic_cast<CView*>(window))
        view->OnDragLeave();
}

bool COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DWORD effect, POINT point)
{
    if (auto* view = dynamic_cast<CView*>(window))
        return view->OnDrop(data, effect, point);
    return false;
}

// The answer -1 means that the drop was not handled, and Drop then falls back on OnDrop.
DWORD COleDropTarget::OnDropEx(CWnd* window, COleDataObject* data, DWORD defaultEffect, DWORD allowedEffects,
                               POINT point)
{
    if (auto* view = dynamic_cast<CView*>(window))
        return view->OnDropEx(data, defaultEffect, allowedEffects, point);
    return static_cast<DWORD>(-1);
}

CWnd* COleDropTarget::Window() const
{
    return CWnd::FromHandle(m_handle);
}

// The system reports screen coordinates, while the handlers expect those of the window.
POINT COleDropTarget::ToClient(POINTL screen) const
{
    POINT point{screen.x, screen.y};
    ScreenToClient(m_handle, &point);
    return point;
}

// On entry `effect` holds what the source allows, and on return what would happen here. With copy
// and move allowed (1 | 2 = 3), a handler that answers link (4) gives 3 & 4 = 0, a refusal.
HRESULT COleDropTarget::Enter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    m_data.Attach(data);
    *effect &= OnDragEnter(Window(), &m_data, keyState, ToClient(point));
    return S_OK;
}

// This call brings no data object, which is why Enter has to keep it.
HRESULT COleDropTarget::Over(DWORD keyState, POINTL point, DWORD* effect)
{
    *effect &= OnDragOver(Window(), &m_data, keyState, ToClient(point));
    return S_OK;
}

HRESULT COleDropTarget::Leave()
{
    OnDragLeave(Window());
    m_data.Release();
    return S_OK;
}

HRESULT COleDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    m_data.Attach(data);
    const POINT client = ToClient(point);
    // What the pointer's place allows, as the last DragOver said.
    const DWORD allowed = *effect;
    // Asked once more with the keys as they are at the drop, and cut down to the allowed effects.
    const DWORD chosen = allowed & OnDragOver(Window(), &m_data, keyState, client);
    // Called even when nothing was chosen, unlike OnDrop. For example, with 3 allowed and 1
    // chosen, -1 here leads to OnDrop; if that returns true the result is 1, otherwise 0.
    DWORD result = OnDropEx(Window(), &m_data, chosen, allowed, client);
    if (result == static_cast<DWORD>(-1))
        result =
            chosen != DROPEFFECT_NONE && OnDrop(Window(), &m_data, chosen, client) ? chosen : DROPEFFECT_NONE;
    *effect = result & allowed;
    m_data.Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IDropTarget)
    {
        *object = static_cast<IDropTarget*>(this);
        // The pointer is handed out without counting a reference.
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragEnter(IDataObject* data, DWORD keyState,
                                                                 POINTL point, DWORD* effect)
{
    try
    {
        return owner->Enter(data, keyState, point, effect);
    }
    catch (...)
    {
        ReportCallbackException();
        *effect = DROPEFFECT_NONE;
        // An exception in a handler looks to the source like a place that takes no drop, not like
        // a failed call.
        return S_OK;
    }
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    try
    {
        return owner->Over(keyState, point, effect);
    }
    catch (...)
    {
        ReportCallbackException();
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::DragLeave()
{
    try
    {
        return owner->Leave();
    }
    catch (...)
    {
        ReportCallbackException();
        return S_OK;
    }
}

HRESULT STDMETHODCALLTYPE COleDropTarget::XDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point,
                                                            DWORD* effect)
{
    try
    {
        return owner->Drop(data, keyState, point, effect);
    }
    catch (...)
    {
        // The exception skipped the release at the end of Drop, and no DragLeave follows a drop,
        // so the data is let go here.
        owner->m_data.Release();
        ReportCallbackException();
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
}
