#pragma once

#include "platform/window/win32/OleDataObject.h"

class CWnd;

// A window that takes drops. Registered on one window, it hands each step of a drag over that window, with
// the point in the window's client coordinates, to its overridables; those of the base hand them on to the
// window when it is a view. Revoke before the window goes (the destructor does it too).
class COleDropTarget
{
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    bool Register(CWnd* window);
    void Revoke();
    HWND GetWindowHandle() const { return m_handle; }

    virtual DWORD OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual DWORD OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, POINT point);
    virtual void OnDragLeave(CWnd* window);
    virtual bool OnDrop(CWnd* window, COleDataObject* data, DWORD effect, POINT point);
    // -1 leaves the drop to OnDrop.
    virtual DWORD OnDropEx(CWnd* window, COleDataObject* data, DWORD defaultEffect, DWORD allowedEffects,
                           POINT point);

private:
    POINT ToClient(POINTL screen) const;
    CWnd* Window() const;
    HRESULT Enter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect);
    HRESULT Over(DWORD keyState, POINTL point, DWORD* effect);
    HRESULT Leave();
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect);

    struct XDropTarget : IDropTarget
    {
        COleDropTarget* owner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keyState, POINTL point,
                                            DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
        HRESULT STDMETHODCALLTYPE DragLeave() override;
        HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    };

    XDropTarget m_interface;
    HWND m_handle = nullptr;
    // The data of the drag that is over the window.
    COleDataObject m_data;
};
