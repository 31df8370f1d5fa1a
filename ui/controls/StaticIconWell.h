#pragma once

#include "platform/RefPtr.h"
#include "platform/window/win32/StandardControls.h"
#include "ui/icons/Icon.h"

// A static that paints an icon of ours at its top-left corner, in a size of its own (32 x 32 at first).
class CStaticIconWell : public CStatic
{
public:
    // Keeps a reference to the icon, or shows none.
    void SetIcon(CIcon* icon);
    CRefPtr<CIcon> GetIcon() const { return m_icon; }
    // Resizes the window to the drawing size when that changes.
    void SetIconSize(int cx, int cy);
    SIZE GetIconSize() const { return m_size; }

private:
    void OnPaint();
    LRESULT OnDoubleClick(WPARAM, LPARAM);
    void OnDestroy();

    CRefPtr<CIcon> m_icon;
    SIZE m_size{32, 32};

    DECLARE_MESSAGE_MAP()
};
