#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"
#include "ui/sheets/NPropertyPage.h"

#include <vector>

// Our own property sheet, tabbed or a wizard: an ordinary dialog from one of two templates, with a tab
// control and the buttons, that shows one page at a time. It does not own its pages (the derived sheets hold
// them as members).
class CNPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CNPropertySheet)

public:
    // SetTitle's style that makes the caption "<text> Properties".
    static constexpr UINT kTitleProperties = 1;
    // The buttons of the tabbed layout.
    static constexpr UINT kButtonOK = 1;
    static constexpr UINT kButtonCancel = 2;
    static constexpr UINT kButtonApply = 4;
    static constexpr UINT kButtonHelp = 8;
    // The wizard's buttons.
    static constexpr DWORD kWizardBack = 1;
    static constexpr DWORD kWizardNext = 2;
    static constexpr DWORD kWizardFinish = 4;
    static constexpr DWORD kWizardDisabledFinish = 8;
    // Where a side window goes: at the left (1), at the top (2) or at the right (4) of the pages, otherwise
    // at the bottom; beside the tab control (0x20) or inside its display area (0x10).
    static constexpr UINT kSideLeft = 1;
    static constexpr UINT kSideTop = 2;
    static constexpr UINT kSideRight = 4;
    static constexpr UINT kSideInside = 0x10;
    static constexpr UINT kSideOutside = 0x20;

    CNPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT startPage = 0);
    CNPropertySheet(const char* caption, CWnd* parent = nullptr, UINT startPage = 0);

    void AddPage(CNPropertyPage* page);
    void RemovePage(int index);
    void RemovePage(CNPropertyPage* page);
    bool SetActivePage(int index);
    bool SetActivePage(CNPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CNPropertyPage* GetPage(int index) const;
    CNPropertyPage* GetActivePage() const { return GetPage(m_activeIndex); }
    int GetActiveIndex() const { return m_activeIndex; }
    int GetPageIndex(const CNPropertyPage* page) const;
    int FindPageByTemplateId(UINT templateId) const;
    CWnd* GetTabControl() { return &m_tab; }

    void SetTitle(const char* text, UINT style = 0);
    void SetWizardMode();
    bool IsWizardMode() const { return m_wizard; }
    void SetWizardButtons(DWORD flags);
    void SetFinishText(const char* text);
    UINT GetButtonMask() const { return m_buttonMask; }
    void SetButtonMask(UINT mask) { m_buttonMask = mask; }
    void EnableApply(bool enable = true);
    void CancelToClose();
    // 0 Back, 1 Next, 2 Finish, 3 OK, 4 Apply, 5 Cancel, 6 Help; runs the handler even of a disabled button.
    bool PressButton(int button);
    void NextPage(bool wrap = true);
    void PrevPage(bool wrap = true);
    void SetSideWindow(CWnd* window, UINT flags);
    // The top-left corner of every page, in the sheet's client coordinates.
    POINT GetPageOrigin() const { return m_pageOrigin; }
    DWORD GetHelpId() const { return m_helpId; }

    INT_PTR DoModal() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    bool PreTranslateMessage(MSG* message) override;
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up: true when the key was taken.
    bool TranslatePageKeys(const MSG* message);

    virtual bool QueryContextHelp(DWORD* helpId);
    virtual void LayoutWizard();
    virtual void LayoutTabbed();
    virtual void InsertTabs();
    virtual void OnApplyNow();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    virtual void OnWizardFinish() {}

private:
    SIZE LargestPageSize() const;
    RECT ChildRect(const CWnd& child) const;
    void MoveChild(CWnd& child, int dx, int dy);
    void PlaceSideWindow(const RECT& area);
    void PlacePagesInside(RECT area);
    bool ApplyModifiedPages();
    void OnBack();
    void OnNext();
    void OnFinish();
    void OnHelpButton();
    void OnApplyButton() { OnApplyNow(); }
    void OnTabChanging(NMHDR*, LRESULT* result);
    void OnTabChange(NMHDR*, LRESULT* result);
    LRESULT OnHelpMessage(WPARAM, LPARAM);
    LRESULT OnCommandHelp(WPARAM, LPARAM);
    void InsertTab(CNPropertyPage& page);

    std::vector<CNPropertyPage*> m_pages;
    int m_activeIndex = 0;
    CString m_caption;
    CWnd m_tab;
    CWnd m_okButton;
    CWnd m_helpButton;
    CWnd m_cancelButton;
    CWnd m_applyButton;
    CWnd m_finishButton;
    CWnd m_backButton;
    CWnd m_nextButton;
    CWnd m_separator;
    bool m_wizard = false;
    UINT m_buttonMask = kButtonOK | kButtonCancel | kButtonApply | kButtonHelp;
    POINT m_pageOrigin{};
    CWnd* m_sideWindow = nullptr;
    UINT m_sideFlags = 0;
    DWORD m_helpId = 0;

    DECLARE_MESSAGE_MAP()
};
