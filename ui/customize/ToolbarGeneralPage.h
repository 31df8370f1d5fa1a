#pragma once

#include "platform/window/win32/StandardControls.h"
#include "ui/controls/MyCheckListBox.h"
#include "ui/sheets/NPropertyPage.h"

class CCommandManager;
class CCustomizeFrame;
class CCustomizePropertySheet;
class CTessaryToolBar;

// The Toolbars page: which bars show, their names, bars made and deleted here, resets, and the options of
// every bar. Its changes take effect at once.
class CToolbarGeneralPage : public CNPropertyPage
{
public:
    // The control ids custom toolbars get, in the order they are tried.
    static constexpr UINT kFirstCustomBarId = 59396;
    static constexpr UINT kLastCustomBarId = 59418;

    CToolbarGeneralPage(CCommandManager* commands, CCustomizeFrame* frame);

    bool OnInitDialog() override;
    void OnOK() override {}

    CMyCheckListBox& GetList() { return m_list; }
    CTessaryToolBar* GetSelectedBar() const { return m_selectedBar; }
    // The first free control id, 0 when all are taken; and the first "Custom N" no bar has.
    UINT FindFreeBarId() const;
    CString FindFreeBarName() const;

    void OnSelectionChange();
    void OnNameChange();
    void OnDelete();
    void OnReset() override;
    void OnResetAll();
    void OnNew();
    void OnToolTips();
    void OnShortcuts();
    void OnLargeButtons();

private:
    CCustomizePropertySheet* Sheet() const;
    void ClearSelectionOf(CTessaryToolBar* bar);
    int AddBar(CTessaryToolBar* bar);
    CTessaryToolBar* BarOf(int item) const;
    // Back to the resource; true when the bar was docked, so that the frame lays out again.
    bool ResetBar(CTessaryToolBar* bar);
    void OnCheckChanged(NMHDR* header, LRESULT* result);
    CTessaryToolBar* CreateCustomBar(UINT id, const CString& name);

    CCommandManager* m_commands;
    CCustomizeFrame* m_frame;
    CMyCheckListBox m_list;
    bool m_nameEdited = false;
    bool m_settingName = false;
    int m_selectedItem = -1;
    CTessaryToolBar* m_selectedBar = nullptr;

    DECLARE_MESSAGE_MAP()
};
