/*
 * Serves a list of offered formats to drop targets through the embedded COM object m_interface,
 * whose methods forward to the owner. A target's request goes through FindOffer to GetData, which
 * copies cached memory or calls OnRenderGlobalData. References taken through the interface and
 * through InternalAddRef share one count, so the data lives until creator, drag and targets have
 * all let go.
 */
#include "platform/window/win32/OleDataSource.h"

#include "platform/window/win32/OleDropSource.h"
#include "platform/window/win32/Wnd.h"

#include <shlobj.h>

#include <cstring>

// Null also when the memory cannot be locked. The size is that of the allocated block, which may
// exceed what was once asked for.
HGLOBAL CopyGlobalMemory(HGLOBAL memory, UINT flags)
{
    const SIZE_T size = GlobalSize(memory);
    const void* source = GlobalLock(memory);
    if (!source)
        return nullptr;
    HGLOBAL copy = GlobalAlloc(flags, size);
    if (void* target = copy ? GlobalLock(copy) : nullptr)
    {
        memcpy(target, source, size);
        GlobalUnlock(copy);
    }
    GlobalUnlock(memory);
    return copy;
}

COleDataSource::COleDataSource()
{
    m_interface.owner = this;
}

COleDataSource::~COleDataSource()
{
    // Late formats have no memory here; what was rendered for them went to the target.
    for (const Offer& offer : m_offers)
    {
        if (offer.cached)
            GlobalFree(offer.cached);
    }
}

void COleDataSource::InternalRelease()
{
    // Nothing may touch the object after this call unless another reference is held. The delete
    // also means that it has to be created with new.
    if (--m_references == 0)
        delete this;
}

void COleDataSource::DelayRenderData(CLIPFORMAT format)
{
    // The null handle is what marks a format as late.
    m_offers.push_back({format, nullptr});
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL memory)
{
    // If a format is offered twice, the first offer answers.
    m_offers.push_back({format, memory});
}

bool COleDataSource::OnRenderGlobalData(const FORMATETC&, HGLOBAL*)
{
    return false;
}

DWORD COleDataSource::DoDragDrop(DWORD allowedEffects, COleDropSource* dropSource)
{
    // Can live on the stack because the drag loop returns only when the drag is over.
    COleDropSource plain;
    COleDropSource* source = dropSource ? dropSource : &plain;
    // The drag may hand the last reference of a target back while it runs.
    InternalAddRef();
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = ::DoDragDrop(GetDataObject(), source->GetInterface(), allowedEffects, &effect);
    InternalRelease();
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

const COleDataSource::Offer* COleDataSource::FindOffer(const FORMATETC& format) const
{
    // `tymed` is a set of bits: a target that accepts global memory or a stream still matches.
    if (!(format.tymed & TYMED_HGLOBAL) || format.dwAspect != DVASPECT_CONTENT)
        return nullptr;
    for (const Offer& offer : m_offers)
    {
        if (offer.format == format.cfFormat)
            return &offer;
    }
    return nullptr;
}

// The target gets memory of its own in either case, since it will free the medium; pUnkForRelease
// stays null to say so.
HRESULT COleDataSource::GetData(const FORMATETC& format, STGMEDIUM* medium)
{
    *medium = STGMEDIUM{};
    const Offer* offer = FindOffer(format);
    if (!offer)
        return DV_E_FORMATETC;
    HGLOBAL memory = nullptr;
    if (offer->cached)
        memory = CopyGlobalMemory(offer->cached, GMEM_MOVEABLE | GMEM_DDESHARE);
    else if (!OnRenderGlobalData(format, &memory))
        memory = nullptr;
    // Without memory, a cached format can only have failed to copy, while a late one was not
    // rendered.
    if (!memory)
        return offer->cached ? E_OUTOFMEMORY : DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    return S_OK;
}

HRESULT COleDataSource::EnumFormats(DWORD direction, IEnumFORMATETC** formats)
{
    *formats = nullptr;
    // Only reading is listed, in keeping with SetData, which is not implemented.
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const Offer& offer : m_offers)
        list.push_back(FORMATETC{offer.format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::QueryInterface(REFIID iid, void** object)
{
    if (iid == IID_IUnknown || iid == IID_IDataObject)
    {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE COleDataSource::XDataObject::AddRef()
{
    owner->InternalAddRef();
    return owner->m_references;
}

ULONG STDMETHODCALLTYPE COleDataSource::XDataObject::Release()
{
    // Worked out first, because the release may delete the owner and this embedded object with it.
    const ULONG left = owner->m_references - 1;
    owner->InternalRelease();
    return left;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!format || !medium)
        return E_INVALIDARG;
    // A C++ exception must not cross a COM call, so it is reported and turned into an error code.
    try
    {
        return owner->GetData(*format, medium);
    }
    catch (...)
    {
        ReportCallbackException();
        return E_UNEXPECTED;
    }
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_INVALIDARG;
    // Says yes to a late format without rendering it, so a later GetData can still fail.
    return owner->FindOffer(*format) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    // A null target device says that the data does not depend on one.
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE COleDataSource::XDataObject::EnumFormatEtc(DWORD direction,
                                                                     IEnumFORMATETC** formats)
{
    if (!formats)
        return E_INVALIDARG;
    try
    {
        return owner->EnumFormats(direction, formats);
    }
    catch (...)
    {
        ReportCallbackException();
        return E_OUTOFMEMORY;
    }
}
