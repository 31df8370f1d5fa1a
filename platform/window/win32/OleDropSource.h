#pragma once

#include "platform/os/win32/Win32.h"

#include <ole2.h>

// The side of a drag that follows the keys: the system's drag loop asks it whether to go on, drop or cancel.
// It lives as long as the drag, owned by whoever starts it.
class COleDropSource
{
public:
    COleDropSource();
    virtual ~COleDropSource() = default;
    COleDropSource(const COleDropSource&) = delete;
    COleDropSource& operator=(const COleDropSource&) = delete;

    // Escape cancels; letting go of the mouse buttons drops.
    virtual SCODE QueryContinueDrag(bool escapePressed, DWORD keyState);
    virtual SCODE GiveFeedback(DWORD effect);

    IDropSource* GetInterface() { return &m_interface; }

private:
    struct XDropSource : IDropSource
    {
        COleDropSource* owner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
        HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;
    };
    XDropSource m_interface;
};
