#pragma once

#include "ui/drawing/TsImageList.h"
#include "ui/icons/Icon.h"

// One image of an image list, drawn at the list's size that fits best. Keeps its list alive.
class CImageListIcon : public CIcon
{
public:
    CImageListIcon(CTsImageList* list, int index);
    ~CImageListIcon() override;

    void DrawEx(CDC* dc, int left, int top, int right, int bottom, UINT style, COLORREF background) override;
    void Draw(CDC* dc, int left, int top, int right, int bottom, UINT style) override;
    SIZE GetSize() const override;
    CIconSizeIterator* CreateSizeIterator() const override;

    int GetIndex() const { return m_index; }

private:
    CTsImageList* m_list;
    int m_index;
};
