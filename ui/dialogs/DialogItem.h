#pragma once

#include "framework/streams/DataBuffer.h"
#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

#include <string>

class CTemplateReader;

// One control of a dialog template. Its rectangle is in dialog units; the layouts store x, y, cx and cy.
class CDialogItem : public CObject
{
    DECLARE_DYNAMIC(CDialogItem)

public:
    void SetBounds(int left, int top, int right, int bottom);
    void SetStyle(DWORD style) { m_style = style; }
    void SetExStyle(DWORD exStyle) { m_exStyle = exStyle; }
    void SetId(int id) { m_id = id; }
    void SetHelpId(DWORD helpId) { m_helpId = helpId; }
    void SetClassOrdinal(WORD ordinal);
    void SetClassName(const std::wstring& name);
    void SetTitle(const std::wstring& text);
    void SetTitleOrdinal(WORD ordinal);
    void SetCreationData(const CDataBuffer& data) { m_creationData = data; }

    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    int GetId() const { return m_id; }
    DWORD GetHelpId() const { return m_helpId; }
    RECT GetBounds() const { return m_bounds; }
    bool HasClassOrdinal() const { return m_classIsOrdinal; }
    WORD GetClassOrdinal() const { return m_classOrdinal; }
    const std::wstring& GetClassName() const { return m_className; }
    bool HasTitleOrdinal() const { return m_titleIsOrdinal; }
    WORD GetTitleOrdinal() const { return m_titleOrdinal; }
    const std::wstring& GetTitle() const { return m_title; }
    const CDataBuffer& GetCreationData() const { return m_creationData; }

    // A help id or an id that the standard layout's WORD cannot carry. Ids from -32768 to 65535 fit, so
    // that -1 (the usual id of a static) stays in the standard layout as 0xFFFF; read back, that WORD is
    // 65535, as the system reads it.
    bool NeedsExtended() const;
    // Reads one item that starts at the reader's position (already aligned); false when the bytes end early.
    bool Parse(CTemplateReader& reader, bool extended);
    void Write(CDataBuffer& buffer, bool extended) const;

private:
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    RECT m_bounds{};
    int m_id = 0;
    DWORD m_helpId = 0;
    bool m_classIsOrdinal = true;
    WORD m_classOrdinal = 0;
    std::wstring m_className;
    bool m_titleIsOrdinal = true;
    WORD m_titleOrdinal = 0;
    std::wstring m_title;
    CDataBuffer m_creationData;
};

// Appends a name-or-ordinal field and a zero-terminated UTF-16 string in the layout's form.
void AppendNameOrOrdinal(CDataBuffer& buffer, bool isOrdinal, WORD ordinal, const std::wstring& name);
void AppendWideString(CDataBuffer& buffer, const std::wstring& text);
