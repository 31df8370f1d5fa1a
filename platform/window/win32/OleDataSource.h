#pragma once

#include "platform/os/win32/Win32.h"

#include <ole2.h>

#include <vector>

class COleDropSource;

// The data that a drag offers, as the system's data object. A format is either cached (its memory is there
// from the start) or rendered late, by OnRenderGlobalData when a target asks for it. The object counts
// references: its creator holds the first and gives it up with InternalRelease, and a target may keep the data
// after the drag.
class COleDataSource
{
public:
    COleDataSource();
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers the format in global memory, made when asked for.
    void DelayRenderData(CLIPFORMAT format);
    // Offers memory that exists; the data source owns it from now on, and each target gets a copy.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL memory);
    // Runs the system's drag loop with this data; without a drop source a plain one is used. The effect that
    // the target chose, DROPEFFECT_NONE when the drag was cancelled.
    DWORD DoDragDrop(DWORD allowedEffects, COleDropSource* dropSource = nullptr);

    // Without a reference of the caller's own.
    IDataObject* GetDataObject() { return &m_interface; }
    void InternalAddRef() { ++m_references; }
    // Deletes the object with the last reference.
    void InternalRelease();

protected:
    virtual ~COleDataSource();
    // Makes the data of a late format into new global memory, which the caller owns. False renders nothing.
    virtual bool OnRenderGlobalData(const FORMATETC& format, HGLOBAL* memory);

private:
    struct Offer
    {
        CLIPFORMAT format;
        HGLOBAL cached;
    };
    const Offer* FindOffer(const FORMATETC& format) const;
    HRESULT GetData(const FORMATETC& format, STGMEDIUM* medium);
    HRESULT EnumFormats(DWORD direction, IEnumFORMATETC** formats);

    struct XDataObject : IDataObject
    {
        COleDataSource* owner = nullptr;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
        HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
        HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
        HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
        HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
        {
            return OLE_E_ADVISENOTSUPPORTED;
        }
        HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
        HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    };

    XDataObject m_interface;
    ULONG m_references = 1;
    std::vector<Offer> m_offers;
};

// A copy of global memory, null when there is no room.
HGLOBAL CopyGlobalMemory(HGLOBAL memory, UINT flags = GMEM_MOVEABLE);
