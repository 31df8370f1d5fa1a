#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/window/win32/DC.h"
#include "ui/icons/Icon.h"

class CButtonRender;
class CCommandInfo;
class CMenuTrackInterface;
class CMyMenu;
class CWnd;

// One item of a toolbar, a menu bar or an own pop-up menu, and one row of the customisation lists. How it
// looks where it is shown is its renderer's business; the cell keeps the state. The container that shows a
// cell owns it; the reference count serves customisation, which hands cells around.
class AFX_TBBUTTONX : public CRefCountedObject
{
    DECLARE_DYNCREATE(AFX_TBBUTTONX)

public:
    static constexpr UINT kChecked = 0x0001;
    static constexpr UINT kStateMask = 0x000E;
    static constexpr UINT kDisabled = 0x0010;
    static constexpr UINT kIndeterminate = 0x0020;
    static constexpr UINT kHidden = 0x0100;
    static constexpr UINT kSeparator = 0x0200;
    static constexpr UINT kWrap = 0x0400;
    static constexpr UINT kAlwaysEnabled = 0x1000;

    static constexpr int kStateNormal = 0;
    static constexpr int kStatePressed = 1;
    static constexpr int kStateExpanded = 2;
    static constexpr int kStateHot = 3;

    static constexpr int kStyleDefault = 1;
    static constexpr int kStyleTextOnly = 2;
    static constexpr int kStyleTextInMenus = 3;
    static constexpr int kStyleImageAndText = 4;

    // The check-box style that the toolbar's update sets.
    static constexpr UINT kCheckBoxStyle = 0x0004;

    AFX_TBBUTTONX() = default;
    ~AFX_TBBUTTONX() override;

    // A separator: no command, flag 0x200, drawn as an etched line.
    static AFX_TBBUTTONX* CreateSeparator();

    virtual bool IsSeparator() const { return (m_flags & kSeparator) != 0; }
    virtual void CalcSize(SIZE& size, CDC& dc);
    virtual void Draw(CDC& dc, bool hot = false, UINT flags = 0);
    virtual void DrawState(CDC& dc, bool hot);
    virtual bool HasPopup(int x, int y);
    virtual void OnButtonDown(UINT, int, int) {}
    virtual void OnMouseMove(UINT, int, int) {}
    virtual void OnButtonUp(UINT, int, int) {}
    // A copy with its own renderer and submenu and the same icon; no references.
    virtual AFX_TBBUTTONX* Clone() const;
    virtual void SetCommandInfo(CCommandInfo* command);
    virtual void SetFlags(UINT flags) { m_flags = flags; }
    // Bit 0: the display-style commands apply; bit 1: the image commands.
    virtual int GetTextMode() const;
    virtual CRefPtr<CIcon> GetIcon() const { return CRefPtr<CIcon>(m_icon); }
    virtual void SetIcon(CIcon* icon);

    UINT GetFlags() const { return m_flags; }
    int GetState() const { return static_cast<int>((m_flags & kStateMask) >> 1); }
    void SetState(int state)
    {
        SetFlags((m_flags & ~kStateMask) | ((static_cast<UINT>(state) << 1) & kStateMask));
    }
    // Sets the tracking state. Between normal and hot the cell redraws its frame at once in the DC and
    // answers false; any other change answers true, and the owner invalidates the cell.
    bool ChangeState(CDC* dc, int state);
    bool IsSelected() const { return GetState() == kStateHot; }
    void SetSelected(bool on) { SetState(on ? kStateHot : kStateNormal); }
    bool IsDisabled() const { return (m_flags & kAlwaysEnabled) == 0 && (m_flags & kDisabled) != 0; }
    bool IsChecked() const { return (m_flags & kChecked) != 0; }
    bool IsIndeterminate() const { return (m_flags & kIndeterminate) != 0; }

    const RECT& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }
    const CString& GetText() const { return m_text; }
    void SetText(const char* text);
    const CString& GetAccelText() const { return m_accelText; }
    void SetAccelText(const char* text) { m_accelText = text; }
    char GetMnemonic() const { return m_mnemonic; }
    // Reserved value 3 marks the prototypes of pop-up commands; nothing reads it.
    void SetReserved3(UINT value) { m_reserved3 = value; }
    UINT GetStyle() const { return m_style; }
    void SetStyle(UINT style) { m_style = style; }

    CCommandInfo* GetCommandInfo() const { return m_command; }
    // -1 without command.
    int GetCommandId() const;
    void ResetFromCommand();

    CButtonRender* GetRenderer() const { return m_renderer; }
    void SetRenderer(CButtonRender* renderer);
    CMenuTrackInterface* GetOwner() const { return m_owner; }
    void SetOwner(CMenuTrackInterface* owner) { m_owner = owner; }
    int GetDisplayStyle() const { return m_displayStyle; }
    void SetDisplayStyle(int style) { m_displayStyle = style; }
    CRefPtr<CMyMenu> GetSubmenu() const;
    void SetSubmenu(CMyMenu* menu);
    bool HasSubmenu() const { return m_submenu != nullptr; }

    static bool IsLargeButtons();
    // The colour of a cell's part (1 and 2 face, 3 highlighted text, 4 text) from its owner, or the system's
    // when it has none.
    COLORREF GetColor(int kind) const;
    static COLORREF GetSystemColor(int kind);
    bool IsVertical() const;
    // Whether the cell shows its image and its text where its owner shows it.
    bool ShowsImage() const;
    bool ShowsText() const;
    void Execute(CWnd* target);

private:
    friend class CCommandInfo;
    int GetBarKind() const;

    UINT m_style = 0;
    CCommandInfo* m_command = nullptr;
    CButtonRender* m_renderer = nullptr;
    // Carried by cloning and reset, as the stored layouts of cells have them; nothing reads them.
    BYTE m_reserved1 = 1;
    UINT m_reserved2 = 0;
    CString m_string1;
    CString m_string2;
    UINT m_reserved3 = 0;
    CString m_string3;
    BYTE m_reserved4 = 1;
    RECT m_rect{};
    UINT m_reserved5 = 0;
    BYTE m_reserved6 = 0;
    CMenuTrackInterface* m_owner = nullptr;
    UINT m_flags = 0;
    int m_displayStyle = kStyleDefault;
    CString m_text;
    CIcon* m_icon = nullptr;
    UINT m_reserved7 = 0;
    UINT m_reserved8 = 0;
    CMyMenu* m_submenu = nullptr;
    CString m_accelText;
    char m_mnemonic = 0;
};
