#include "ui/drawing/TsImageList.h"

#include "ui/drawing/ImageListLock.h"
#include "ui/drawing/MemoryDC.h"
#include "ui/drawing/UIUtilities.h"

namespace
{

struct DragState
{
    CTsImageList* dragList = nullptr; // one reference
    CTsImageList* dragImage = nullptr;
    POINT hotSpot{};
    POINT position{};
    HWND window = nullptr;
    bool shown = false;
    bool blend = false;
    // Kept from one drag to the next while the size and the screen's depth stay.
    CBitmap restore;
    CBitmap offScreen;
    int width = -1;
    int height = -1;
    int bitsPerPixel = 0;
};

// Made on first use, like the lists' other shared state.
DragState& Drag()
{
    static DragState state;
    return state;
}

// The drag window's DC, with its updates locked so that nothing repaints under the image.
class CDragDC
{
public:
    explicit CDragDC(HWND window)
        : m_window(window), m_dc(GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE))
    {
    }
    ~CDragDC() { ReleaseDC(m_window, m_dc); }
    CDragDC(const CDragDC&) = delete;
    CDragDC& operator=(const CDragDC&) = delete;

    operator HDC() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

SIZE ImageSize(const DragState& drag)
{
    const CTsImageList::instanceData* first = drag.dragList->GetInstances().front();
    return {first->cx, first->cy};
}

RECT ImageRect(const DragState& drag, POINT position)
{
    const SIZE size = ImageSize(drag);
    const LONG left = position.x - drag.hotSpot.x;
    const LONG top = position.y - drag.hotSpot.y;
    return {left, top, left + size.cx, top + size.cy};
}

void DrawDragImage(const DragState& drag, HDC dc, POINT corner)
{
    CTsImageList::drawParams params;
    params.i = 0;
    params.hdcDst = dc;
    params.x = corner.x;
    params.y = corner.y;
    if (drag.blend)
    {
        params.rgbBk = CTsImageList::kNone;
        params.rgbFg = CTsImageList::kNone;
        params.fStyle = CTsImageList::kBlend50;
    }
    drag.dragImage->DrawIndirect(params);
}

void Show(DragState& drag)
{
    const RECT rect = ImageRect(drag, drag.position);
    const SIZE size = ImageSize(drag);
    const CDragDC dc(drag.window);
    CMemoryDC restore;
    restore.SelectObject(&drag.restore);
    restore.BitBlt(0, 0, size.cx, size.cy, dc, rect.left, rect.top, SRCCOPY);
    DrawDragImage(drag, dc, {rect.left, rect.top});
}

void Hide(DragState& drag)
{
    const RECT rect = ImageRect(drag, drag.position);
    const SIZE size = ImageSize(drag);
    const CDragDC dc(drag.window);
    CMemoryDC restore;
    restore.SelectObject(&drag.restore);
    BitBlt(dc, rect.left, rect.top, size.cx, size.cy, restore, 0, 0, SRCCOPY);
}

// Both rectangles overlap: the screen is read once and written once.
void MoveOverlapping(DragState& drag, const RECT& from, const RECT& to)
{
    RECT both{};
    UnionRect(&both, &from, &to);
    const SIZE size = ImageSize(drag);
    const int width = both.right - both.left;
    const int height = both.bottom - both.top;
    const CDragDC dc(drag.window);
    CMemoryDC restore;
    CMemoryDC offScreen;
    restore.SelectObject(&drag.restore);
    offScreen.SelectObject(&drag.offScreen);
    offScreen.BitBlt(0, 0, width, height, dc, both.left, both.top, SRCCOPY);
    offScreen.BitBlt(from.left - both.left, from.top - both.top, size.cx, size.cy, restore, 0, 0, SRCCOPY);
    restore.BitBlt(0, 0, size.cx, size.cy, offScreen, to.left - both.left, to.top - both.top, SRCCOPY);
    DrawDragImage(drag, offScreen, {to.left - both.left, to.top - both.top});
    BitBlt(dc, both.left, both.top, width, height, offScreen, 0, 0, SRCCOPY);
}

void FreeWorkBitmaps(DragState& drag)
{
    drag.restore.DeleteObject();
    drag.offScreen.DeleteObject();
    drag.width = -1;
    drag.height = -1;
}

bool MakeWorkBitmaps(DragState& drag)
{
    const SIZE size = ImageSize(drag);
    const int bits = GetScreenColorDepth();
    if (drag.width == size.cx && drag.height == size.cy && drag.bitsPerPixel == bits)
        return true;
    FreeWorkBitmaps(drag);
    drag.bitsPerPixel = bits;
    const HDC screen = GetDC(nullptr);
    const bool made = drag.restore.CreateCompatibleBitmap(screen, size.cx, size.cy) &&
                      drag.offScreen.CreateCompatibleBitmap(screen, 2 * size.cx - 1, 2 * size.cy - 1);
    ReleaseDC(nullptr, screen);
    if (!made)
    {
        FreeWorkBitmaps(drag);
        return false;
    }
    drag.width = size.cx;
    drag.height = size.cy;
    return true;
}

} // namespace

bool CTsImageList::BeginDrag(int index, int hotSpotX, int hotSpotY)
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (drag.dragImage || drag.dragList || m_instances.empty() || index < 0 || index >= m_imageCount)
        return false;
    drag.shown = false;
    drag.window = nullptr;
    drag.blend = GetScreenColorDepth() > 8;
    const instanceData& first = *m_instances.front();
    const UINT flags = drag.blend ? (m_flags & ~kColorKind) | 16 : m_flags;
    auto* list = new CTsImageList;
    list->AddRef();
    instanceData* copy = list->Create(first.cx, first.cy, flags, 1, 0);
    if (!copy || !list->SetImageCount(1))
    {
        list->Release();
        return false;
    }
    drag.dragList = list;
    const RECT cell = CellRect(first, index);
    ::BitBlt(copy->imageDC, 0, 0, first.cx, first.cy, first.imageDC, cell.left, cell.top, SRCCOPY);
    if (copy->maskDC && first.maskDC)
        ::BitBlt(copy->maskDC, 0, 0, first.cx, first.cy, first.maskDC, cell.left, cell.top, SRCCOPY);
    drag.hotSpot = {hotSpotX, hotSpotY};
    if (!MakeWorkBitmaps(drag))
        return false;
    drag.dragImage = list;
    return true;
}

bool CTsImageList::DragEnter(HWND window, int x, int y)
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (drag.window || !drag.dragImage)
        return false;
    drag.window = window ? window : GetDesktopWindow();
    drag.position = {x, y};
    Show(drag);
    drag.shown = true;
    return true;
}

bool CTsImageList::DragMove(int x, int y)
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (!drag.dragImage || !drag.shown)
        return true;
    const RECT from = ImageRect(drag, drag.position);
    const RECT to = ImageRect(drag, {x, y});
    RECT overlap{};
    if (IntersectRect(&overlap, &from, &to))
    {
        MoveOverlapping(drag, from, to);
        drag.position = {x, y};
    }
    else
    {
        Hide(drag);
        drag.position = {x, y};
        Show(drag);
    }
    return true;
}

bool CTsImageList::DragShowNolock(bool show)
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (!drag.dragImage)
        return false;
    if (show && !drag.shown && drag.window)
        Show(drag);
    else if (!show && drag.shown)
        Hide(drag);
    drag.shown = show;
    return true;
}

bool CTsImageList::DragLeave(HWND window)
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (!drag.window || (window ? window : GetDesktopWindow()) != drag.window)
        return false;
    if (drag.shown && drag.dragImage)
        Hide(drag);
    drag.shown = false;
    drag.window = nullptr;
    return true;
}

bool CTsImageList::EndDrag()
{
    CSingleLock lock(&ImageListLock(), true);
    DragState& drag = Drag();
    if (drag.shown && drag.dragImage && drag.window)
        Hide(drag);
    drag.shown = false;
    if (drag.dragList)
        drag.dragList->Release();
    drag.dragList = nullptr;
    drag.dragImage = nullptr;
    drag.window = nullptr;
    return true;
}

CTsImageList* CTsImageList::GetDragImage(POINT* position, POINT* hotSpot)
{
    const DragState& drag = Drag();
    if (position)
        *position = drag.position;
    if (hotSpot)
        *hotSpot = drag.hotSpot;
    return drag.dragImage;
}

bool CTsImageList::SetDragCursorImage(int, int, int)
{
    return false;
}
