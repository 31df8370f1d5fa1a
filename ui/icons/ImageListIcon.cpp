/*
 * Draws one image of a shared image list by passing the list the index and the target rectangle as
 * a position and a size. The list is referenced from construction to destruction, so the pointer
 * given must not be null.
 */
#include "ui/icons/ImageListIcon.h"

CImageListIcon::CImageListIcon(CTsImageList* list, int index) : m_list(list), m_index(index)
{
    m_list->AddRef();
}

CImageListIcon::~CImageListIcon()
{
    m_list->Release();
}

void CImageListIcon::DrawEx(CDC* dc, int left, int top, int right, int bottom, UINT style,
                            COLORREF background)
{
    m_list->DrawImage(m_index, dc, left, top, right - left, bottom - top, background, CTsImageList::kDefault,
                      style);
}

void CImageListIcon::Draw(CDC* dc, int left, int top, int right, int bottom, UINT style)
{
    DrawEx(dc, left, top, right, bottom, style, CTsImageList::kDefault);
}

SIZE CImageListIcon::GetSize() const
{
    return m_list->GetLargestSize();
}

CIconSizeIterator* CImageListIcon::CreateSizeIterator() const
{
    return m_list->CreateSizeIterator();
}
