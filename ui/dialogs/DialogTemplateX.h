#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/Object.h"
#include "platform/os/win32/Win32.h"
#include "ui/dialogs/DialogItem.h"

#include <memory>
#include <string>
#include <vector>

// A dialog template as objects: read from either layout (DLGTEMPLATE or DLGTEMPLATEEX), changed, and written
// back in the standard layout when it can carry everything, else in the extended one.
class CDialogTemplateX : public CObject
{
    DECLARE_DYNAMIC(CDialogTemplateX)

public:
    // The point size after which the system reads no face (nor, in the extended layout, weight, italic or
    // character set): the dialog takes the message box font.
    static constexpr WORD kMessageBoxFontSize = 0x7FFF;

    CDialogTemplateX() = default;

    bool LoadResource(LPCWSTR name);
    bool LoadResource(UINT id) { return LoadResource(MAKEINTRESOURCEW(id)); }
    // False when the bytes end before the template does; the object then holds no items.
    bool ParseTemplate(const void* data, int length);

    bool NeedsExtended() const;
    void WriteTemplate(CDataBuffer& buffer) const;
    // The written template; the caller frees the block (delete[], or GlobalFree).
    std::unique_ptr<BYTE[]> CreateHeapCopy() const;
    HGLOBAL CreateGlobalCopy() const;

    DWORD GetStyle() const { return m_style; }
    void SetStyle(DWORD style) { m_style = style; }
    DWORD GetExStyle() const { return m_exStyle; }
    void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    DWORD GetHelpId() const { return m_helpId; }
    void SetHelpId(DWORD helpId) { m_helpId = helpId; }
    void SetBounds(int left, int top, int right, int bottom) { m_bounds = {left, top, right, bottom}; }
    RECT GetBounds() const { return m_bounds; }
    bool HasFont() const { return (m_style & DS_SETFONT) != 0; }

    CDialogItem* AddItem();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CDialogItem* GetItem(int index) const { return m_items[index].get(); }

    void SetMenuOrdinal(WORD ordinal);
    void SetMenuName(const std::wstring& name);
    void SetClassOrdinal(WORD ordinal);
    void SetClassName(const std::wstring& name);

    // In the ANSI code page, at most 1000 bytes.
    std::string GetCaption() const;
    const std::wstring& GetWideCaption() const { return m_caption; }
    void SetCaption(const std::wstring& caption) { m_caption = caption; }

    void GetFont(std::wstring& face, WORD& pointSize) const;
    void GetFont(std::string& face, WORD& pointSize) const;
    void SetFont(const std::wstring& face, WORD pointSize);
    void SetFont(const char* face, WORD pointSize);
    WORD GetFontWeight() const { return m_weight; }
    void SetFontWeight(WORD weight) { m_weight = weight; }
    bool IsFontItalic() const { return m_italic; }
    void SetFontItalic(bool italic) { m_italic = italic; }
    // The extended layout's character set, kept as read: a code page's dialogs (Japanese ones among them)
    // choose their font by it.
    BYTE GetCharSet() const { return m_charSet; }
    void SetCharSet(BYTE charSet) { m_charSet = charSet; }
    // The stock GUI font's face and size (else the system font's, else "System" at 10 points); a nonzero
    // size replaces the size.
    void SetSystemFont(WORD pointSize = 0);

    SIZE GetSizeInDialogUnits() const;
    SIZE GetSizeInPixels() const;
    // The horizontal and vertical base units of the template's font, as the system reckons them for a
    // dialog (the average width of the letters, and the font's height).
    SIZE GetBaseUnits() const;
    static SIZE GetFontBaseUnits(const std::wstring& face, int pointSize, int weight = FW_NORMAL,
                                 bool italic = false);

private:
    void Reset();
    bool ParseHeader(CTemplateReader& reader, bool extended, WORD& itemCount);
    bool ParseFont(CTemplateReader& reader, bool extended);
    void WriteFont(CDataBuffer& buffer, bool extended) const;

    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    RECT m_bounds{};
    DWORD m_helpId = 0;
    bool m_menuIsOrdinal = false;
    WORD m_menuOrdinal = 0;
    std::wstring m_menuName;
    bool m_classIsOrdinal = false;
    WORD m_classOrdinal = 0;
    std::wstring m_className;
    std::wstring m_caption;
    WORD m_pointSize = 0;
    WORD m_weight = FW_NORMAL;
    bool m_italic = false;
    BYTE m_charSet = DEFAULT_CHARSET;
    std::wstring m_face;
    std::vector<std::unique_ptr<CDialogItem>> m_items;
};
