#pragma once

#include "platform/String.h"
#include "platform/window/win32/GdiObject.h"
#include "ui/menus/SubclassWnd.h"

#include <map>
#include <vector>

class CFrameWnd;

// Draws the frame's ordinary menus itself: while a pop-up is open its items are owner-drawn, with the
// command's picture in a box at the left, the text in the menu font and the key at the right.
class CCoolMenuManager : public CSubclassWnd
{
public:
    // The record of a converted item, as its item data.
    struct CItemRecord
    {
        char tag[4] = {'m', 'i', 'd', '0'};
        CString text;
        UINT type = 0;
        UINT id = 0;
    };

    CCoolMenuManager();
    ~CCoolMenuManager() override;

    void Install(CFrameWnd* frame);
    void SetImageSize(int cx, int cy);
    virtual void Reset();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual void OnInitMenuPopup(HMENU menu, UINT index, bool systemMenu);
    virtual bool OnMeasureItem(MEASUREITEMSTRUCT* measure);
    virtual bool OnDrawItem(const DRAWITEMSTRUCT* draw);
    virtual LRESULT OnMenuChar(UINT character, UINT flags, HMENU menu);
    virtual void OnMenuSelect(UINT item, UINT flags, HMENU menu);

    void ConvertMenu(HMENU menu, bool systemMenu, bool convert);
    // Cuts the text at its tab and adds the command's key; false when the command has none.
    bool AppendAccelText(CString& text, UINT commandId) const;
    void LoadAccelTable(HACCEL table);
    CFont& GetMenuFont();

    bool m_convert = true;
    bool m_accelerators = true;
    bool m_noDisabledIcons = false;

private:
    static CItemRecord* RecordOf(ULONG_PTR data);
    int BoxWidth() const { return m_imageSize.cx + 4; }
    int BoxHeight() const { return m_imageSize.cy + 4; }

    CFrameWnd* m_frame = nullptr;
    SIZE m_imageSize{0, 0};
    CFont m_menuFont;
    std::vector<ACCEL> m_keys;
    std::map<UINT, size_t> m_firstKeyOf;
    std::vector<HMENU> m_converted;
};

// Whether the command is registered and has a picture.
bool HasCommandIcon(UINT commandId);
