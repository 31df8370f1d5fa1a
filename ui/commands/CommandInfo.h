#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/os/win32/Win32.h"

class AFX_TBBUTTONX;
class CButtonRender;
class CIcon;
class CMyMenu;

// One registered command: its category, its picture, the renderer classes of the places where its cells
// are shown, and the prototype cell that every toolbar or menu cell of it is cloned from. Its string, of
// the same id, holds up to four parts separated by line breaks: the status-bar prompt, the tool tip, the
// menu text and the command name.
class CCommandInfo : public CObject
{
public:
    CCommandInfo() = default;
    ~CCommandInfo() override;

    void Init(UINT commandId, UINT categoryId, CIcon* icon, const CRuntimeClass* popupClass,
              const CRuntimeClass* toolbarClass, const CRuntimeClass* menuBarClass,
              const CRuntimeClass* listClass);

    UINT GetCommandId() const { return m_commandId; }
    UINT GetCategoryId() const { return m_categoryId; }

    // The prototype, made on first call.
    AFX_TBBUTTONX* GetButton();
    // A clone of the prototype; the caller owns it.
    AFX_TBBUTTONX* CreateButton();
    // Copies the prototype's defaults back into a cell.
    void ResetButton(AFX_TBBUTTONX* cell);

    // Part 0 of the string, or the whole string when it has one part.
    CString GetDescription() const;
    // The text before the first line break; empty for a string of one part.
    CString GetPromptText() const;
    CString GetTextAfterPrompt() const;
    // Part `index` of the string, empty when it has fewer parts.
    CString GetStringPart(int index) const;
    // What a cell shows: the menu text with its mnemonic, or the tool tip or the prompt when the string
    // has no menu text.
    CString GetCellText() const;
    const CString& GetMenuText() const { return m_menuText; }
    void SetMenuText(const char* text) { m_menuText = text; }
    void SetCommandName(const char* text) { m_commandName = text; }
    // The name set, or part 3 of the string, which is then kept.
    const CString& GetCommandName();

    CRefPtr<CIcon> GetIcon() const;

    CButtonRender* CreateToolbarRenderer() const;
    CButtonRender* CreatePopupRenderer() const;
    CButtonRender* CreateMenuBarRenderer() const;
    CButtonRender* CreateListRenderer() const;

    void SetSubmenu(CMyMenu* menu);
    CRefPtr<CMyMenu> GetSubmenu() const;
    void SetSubmenuView(const CRuntimeClass* viewClass);

private:
    CString LoadCommandString() const;

    CIcon* m_icon = nullptr;
    const CRuntimeClass* m_toolbarClass = nullptr;
    const CRuntimeClass* m_popupClass = nullptr;
    const CRuntimeClass* m_menuBarClass = nullptr;
    const CRuntimeClass* m_listClass = nullptr;
    AFX_TBBUTTONX* m_prototype = nullptr;
    UINT m_commandId = 0;
    UINT m_categoryId = static_cast<UINT>(-1);
    CString m_menuText;
    CString m_commandName;
    bool m_commandNameKnown = false;
    CMyMenu* m_submenu = nullptr;
};
