/*
 * Moves GDI handles into and out of their wrappers: a wrapper takes a handle only while empty, and
 * deleting detaches first, so it ends up empty whether or not GDI succeeds.
 */
#include "platform/window/win32/GdiObject.h"

bool CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || m_hObject)
        return false;
    m_hObject = object;
    return true;
}

HGDIOBJ CGdiObject::Detach()
{
    const HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

bool CGdiObject::DeleteObject()
{
    return m_hObject && ::DeleteObject(Detach()) != 0;
}

BITMAP CBitmap::GetBitmap() const
{
    BITMAP bitmap{};
    GetObject(sizeof bitmap, &bitmap);
    return bitmap;
}

// For a palette GetObject writes a 16-bit entry count, hence the WORD; it stays 0 when the call
// fails.
int CPalette::GetEntryCount() const
{
    WORD count = 0;
    GetObject(sizeof count, &count);
    return count;
}
