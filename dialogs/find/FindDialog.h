#pragma once

#include "platform/window/win32/Dialog.h"
#include "resources/windows/operations_ids.h"

class CFindDialogFileView;

// A page of the Find File window: a child dialog that widens its controls with the window.
class CFindPage : public CDialog
{
public:
    explicit CFindPage(UINT templateId) : CDialog(templateId) {}

    // Disables every criterion while a search runs, and enables them again.
    virtual void EnableCriteria(bool enable);
    // The page got this much wider.
    virtual void Widen(int dx) { (void)dx; }

protected:
    void OnCancel() override {}
    void OnOK() override {}
    void WidenControl(int id, int dx);
    void MoveControl(int id, int dx);
};

class CFindName : public CFindPage
{
public:
    CFindName() : CFindPage(IDD_FIND_NAME) {}
    void EnableCriteria(bool enable) override;
    void Widen(int dx) override;
};

// Radio groups: all files or by date (0, 1); between two dates, the previous months or days (0, 1, 2).
class CFindModified : public CFindPage
{
public:
    CFindModified() : CFindPage(IDD_FIND_MODIFIED) {}
    void EnableCriteria(bool enable) override;
    // Only the edits of the chosen way count.
    void ApplyDateRule();

    int m_byDate = 0;
    int m_period = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFindAdvanced : public CFindPage
{
public:
    CFindAdvanced() : CFindPage(IDD_FIND_ADVANCED) {}
    void EnableCriteria(bool enable) override;
    void Widen(int dx) override;

protected:
    bool OnInitDialog() override;
};

// "Find File": the criteria on three tabs, and the window's searching and idle states. It searches nothing: Find
// Now only switches the window into its searching state. Closing it hides it, so that the next Find command
// shows it as it was.
class CFindDialog : public CDialog
{
public:
    CFindDialog();
    ~CFindDialog() override;

    bool IsShowingResults() const { return m_resultsShown; }
    int GetShownPage() const { return m_shownPage; }
    SIZE GetMinimumSize() const { return m_minimumSize; }
    // Null until the first Find Now.
    CFindDialogFileView* GetResultList() const { return m_results; }

    CFindName m_name;
    CFindModified m_modified;
    CFindAdvanced m_advanced;

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void PostNcDestroy() override;

private:
    void OnFindNow();
    void OnStop();
    // True when this window is active and no enabled control of it has the focus.
    bool IsFocusLost() const;
    void ShowPage(int index);
    void OnSizing(UINT edge, RECT* rect) const;
    void OnSize(int width, int height);
    CFindPage* Page(int index);

    HWND m_status = nullptr;
    // Deleted by its window, which goes with the dialog.
    CFindDialogFileView* m_results = nullptr;
    HMENU m_menu = nullptr;
    int m_shownPage = -1;
    POINT m_pageOrigin{};
    SIZE m_minimumSize{};
    int m_lastClientWidth = -1;
    bool m_resultsShown = false;
    int m_resultsTop = 0;

    DECLARE_MESSAGE_MAP()
};

// Creates the one Find File window on first use, and shows it.
CFindDialog* ShowFindDialog();
// The window while it exists.
CFindDialog* GetFindDialog();
