#pragma once

#include "framework/registry/RegistryDirectory.h"
#include "platform/window/win32/Dialog.h"

// The painted area of the tip: a grey band with the bulb, the heading and the tip's text.
class CTipOfDayView : public CWnd
{
public:
    void SetTip(const CString& text);
    const CString& GetTip() const { return m_tip; }
    // Where the tip's text goes, in client coordinates.
    RECT GetTextRect() const;

private:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC) { return TRUE; }

    CString m_tip;

    DECLARE_MESSAGE_MAP()
};

// Shows one tip of a range of strings per opening, steps through them with "&Next Tip", and remembers the next
// one and the start-up choice in the key it is given. Every string from the first to the last id is a tip.
class CTipOfDayDialog : public CDialog
{
public:
    enum ShowTips
    {
        kAlways = 0,
        kUnlessOpening = 1,
        kNever = 2
    };

    CTipOfDayDialog(int showMode, CRegistryDirectory* key, UINT firstId, UINT lastId, CWnd* parent = nullptr);

    // The stored start-up choice, for the caller to decide whether to show the dialog at all.
    int GetShowTips() const;
    int GetCurrentTip() const { return m_current; }
    INT_PTR DoModal() override;

    void ShowNextTip();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    int GetTipCount() const { return static_cast<int>(m_lastId - m_firstId) + 1; }

    int m_showMode;
    UINT m_firstId;
    UINT m_lastId;
    int m_current = 0;
    CRefPtr<CRegistryDirectory> m_key;
    CTipOfDayView m_view;
    int m_showTips = kAlways;

    DECLARE_MESSAGE_MAP()
};

void WriteShowTips(CRegistryDirectory* key, int showTips);
// The key of the tips below the program's own, made when missing.
CRefPtr<CRegistryDirectory> OpenTipOfDayKey();
