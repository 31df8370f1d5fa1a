/*
 * Gives the icon operations defaults for derived classes to override: drawing and copying do
 * nothing, the size is zero, and the factories return null.
 */
#include "ui/icons/Icon.h"

IMPLEMENT_DYNCREATE(CIcon, CObject)

void CIcon::DrawEx(CDC*, int, int, int, int, UINT, COLORREF) {}

void CIcon::Draw(CDC*, int, int, int, int, UINT) {}

SIZE CIcon::GetSize() const
{
    return {0, 0};
}

CIconSizeIterator* CIcon::CreateSizeIterator() const
{
    return nullptr;
}

void CIcon::AddSize(int, int, int) {}

void CIcon::CopyImages(CIcon*) {}

CRefPtr<CIcon> CIcon::Clone() const
{
    return nullptr;
}
