#pragma once

#include "framework/registry/RegistryDirectory.h"
#include "platform/window/win32/GdiObject.h"
#include "platform/window/win32/Wnd.h"
#include "ui/drawing/TsImageList.h"
#include "ui/header/HeaderItem.h"

#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <vector>

// Hit codes, as the system's header answers them.
constexpr UINT kHeaderHitNowhere = 0x0001;
constexpr UINT kHeaderHitOnCaption = 0x0002;
constexpr UINT kHeaderHitOnDivider = 0x0004;
constexpr UINT kHeaderHitOnClosedDivider = 0x0008;
constexpr UINT kHeaderHitAbove = 0x0100;
constexpr UINT kHeaderHitBelow = 0x0200;
constexpr UINT kHeaderHitToRight = 0x0400;
constexpr UINT kHeaderHitToLeft = 0x0800;

// Style bits the control reads.
constexpr DWORD kHeaderStyleButtons = 0x0002;
constexpr DWORD kHeaderStyleHotTrack = 0x0004;
constexpr DWORD kHeaderStyleHidden = 0x0008;
constexpr DWORD kHeaderStyleDragDrop = 0x0040;

// Notification codes raised. All are the narrow (ANSI) ones of the system's header, so that a handler
// written for one set sees every code it expects.
constexpr int kHeaderNotifyItemChanged = -301;
constexpr int kHeaderNotifyItemClick = -302;
constexpr int kHeaderNotifyBeginTrack = -306;
constexpr int kHeaderNotifyBeginDrag = -310;
constexpr int kHeaderNotifyEndDrag = -311;

// The record a notification carries.
struct CHeaderNotify
{
    NMHDR hdr;
    int item;
    int button;
};

// A column header of our own: columns that can be resized, hidden without losing their width, reordered by
// dragging and pressed like buttons. Its layout is kept in the registry as "HeaderSettings".
class CTessaryHeaderView : public CWnd
{
public:
    class headerItem
    {
    public:
        headerItem() = default;
        headerItem(const headerItem&) = delete;
        headerItem& operator=(const headerItem&) = delete;
        ~headerItem()
        {
            if (bitmap)
                DeleteObject(bitmap);
        }

        int VisibleWidth() const { return (format & kHeaderHidden) ? 0 : width; }

        int16_t right = 0;
        int16_t width = 0;
        uint16_t format = 0;
        CString text;
        HBITMAP bitmap = nullptr;
        HICON image = nullptr;
        LPARAM param = 0;
    };

    CTessaryHeaderView();
    ~CTessaryHeaderView() override;

    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    virtual int SetFont(HFONT font, bool redraw);

    int InsertColumn(int position, UINT format, UINT textId, int width, HICON image = nullptr);
    // The same from the text itself, for callers without a string table entry.
    int InsertColumn(int position, UINT format, const CString& text, int width, HICON image = nullptr);
    // From a system header item record (width, text, bitmap, format, application value and order); the
    // bitmap becomes the control's.
    int InsertColumn(int position, const HDITEMA& record);
    bool DeleteColumn(int column);
    bool SetItem(int column, const CHeaderItemInfo& info);
    bool HideColumn(int column);
    bool ShowColumn(int column);
    bool SetColumnVisible(int column, bool visible) { return visible ? ShowColumn(column) : HideColumn(column); }
    bool IsColumnHidden(int column) const;

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetItemWidth(int column) const;
    bool GetItemRect(int column, RECT& rect) const;
    int GetOrderIndex(int column) const;
    int GetItemAt(int position) const;
    void SetOrder(int column, int position);
    bool GetOrderArray(int capacity, int* order) const;
    bool SetOrderArray(int count, const int* order);

    void Layout(RECT& rect, WINDOWPOS& position) const;
    void SaveSettings(CRegistryDirectory& directory) const;
    bool LoadSettings(const CRegistryDirectory& directory);
    int HitTest(int x, int y, UINT& code) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    enum class Tracking { None, Pressed, Dragging, Resizing };

    bool Valid(int column) const { return column >= 0 && column < GetItemCount(); }
    int LeftEdge(int column) const { return m_items[column]->right - m_items[column]->VisibleWidth(); }
    void RecomputeEdges();
    void ShiftFollowing(int column, int delta);
    LRESULT Raise(int code, int column, int button);

    void OnPaint();
    void DrawCaption(HDC dc, int column, const RECT& rect, bool withEdge = true);
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    bool OnSetCursor();
    void EndTracking();
    void DrawBitmap(HDC dc, const headerItem& item, RECT& content, int margin) const;
    void InvertTrackLine(int x);
    int DropPosition(int x, int y) const;
    void MoveDropMark(int position);
    void BeginColumnDrag();
    void MakeDragImage(int column);
    void EndDragImage();

    std::vector<std::unique_ptr<headerItem>> m_items;
    std::vector<int> m_order;
    CFont m_font;
    SIZE m_ellipsis{};
    int m_textHeight = 0;
    int m_dividerZone;

    Tracking m_tracking = Tracking::None;
    int m_trackColumn = -1;
    UINT m_trackCode = 0;
    int m_trackX = 0;
    int m_trackLeft = 0;
    int m_trackWidth = 0;
    int m_trackOffset = 0;
    bool m_pressedShown = false;
    bool m_dragAsked = false;
    bool m_fullDrag = false;
    int m_hotColumn = -1;
    int m_dropMark = -1;
    int m_dragOffset = 0;
    // The picture of the dragged caption, the program's drag image while the column is dragged; hidden while
    // the pointer is off the header.
    std::unique_ptr<CTsImageList> m_dragImage;
};
