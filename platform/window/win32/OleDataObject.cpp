/*
 * Holds a counted reference to an IDataObject and asks it for formats in global memory only.
 * GetData fetches and checks the medium; GetGlobalData builds on it and reduces the medium to a
 * handle that the caller can own.
 */
#include "platform/window/win32/OleDataObject.h"

#include <cstring>

namespace
{

FORMATETC GlobalFormat(CLIPFORMAT format)
{
    return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

} // namespace

void COleDataObject::Attach(IDataObject* data)
{
    // Counted before the old reference is dropped, so attaching the same object again cannot
    // destroy it in between.
    if (data)
        data->AddRef();
    Release();
    m_data = data;
}

void COleDataObject::Release()
{
    if (m_data)
        m_data->Release();
    m_data = nullptr;
}

bool COleDataObject::IsDataAvailable(CLIPFORMAT format) const
{
    FORMATETC request = GlobalFormat(format);
    return m_data && m_data->QueryGetData(&request) == S_OK;
}

bool COleDataObject::GetData(CLIPFORMAT format, STGMEDIUM* medium) const
{
    *medium = STGMEDIUM{};
    if (!m_data)
        return false;
    FORMATETC request = GlobalFormat(format);
    if (FAILED(m_data->GetData(&request, medium)))
        return false;
    // A source may answer with another kind of medium than was asked for; that one is released and
    // reported as a failure.
    if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal)
        return true;
    ReleaseStgMedium(medium);
    *medium = STGMEDIUM{};
    return false;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format) const
{
    STGMEDIUM medium;
    if (!GetData(format, &medium))
        return nullptr;
    // Memory that its giver wants back through pUnkForRelease cannot be handed on: copy it.
    if (!medium.pUnkForRelease)
        return medium.hGlobal;
    HGLOBAL copy = nullptr;
    const SIZE_T size = GlobalSize(medium.hGlobal);
    if (const void* source = GlobalLock(medium.hGlobal))
    {
        copy = GlobalAlloc(GMEM_MOVEABLE, size);
        if (void* target = copy ? GlobalLock(copy) : nullptr)
        {
            memcpy(target, source, size);
            GlobalUnlock(copy);
        }
        GlobalUnlock(medium.hGlobal);
    }
    // Gives the original back to its owner; only the copy goes to the caller.
    ReleaseStgMedium(&medium);
    return copy;
}
