#pragma once

#include "platform/window/win32/StandardControls.h"
#include "ui/customize/KeyboardAccelEdit.h"
#include "ui/sheets/NPropertyPage.h"

class CAcceleratorOwner;
class CCommandInfo;
class CCommandManager;

// The keys of one command, each item holding its own copy of the key.
class CCustomizeToolbarKeyboardAccelList : public CListBox
{
public:
    ~CCustomizeToolbarKeyboardAccelList() override;

    void AddKey(const ACCEL& key);
    ACCEL GetKey(int index) const;
    void Clear();
};

// The Keyboard page: a command's keys, and new ones given to it.
class CToolbarKeyboardPage : public CNPropertyPage
{
public:
    CToolbarKeyboardPage(CCommandManager* commands, CAcceleratorOwner* keys);

    bool OnInitDialog() override;
    CCommandInfo* GetSelectedCommand() const;
    CCustomizeToolbarKeyboardAccelEdit& GetCaptureField() { return m_capture; }
    CCustomizeToolbarKeyboardAccelList& GetKeyList() { return m_keyList; }
    bool PreTranslateMessage(MSG* message) override;

    void OnCategoryChange();
    void ShowKeys();
    void OnKeySelected();
    void OnCaptureChanged();
    void OnAssign();
    void OnRemove();
    void OnResetAll();

private:
    CCommandManager* m_commands;
    CAcceleratorOwner* m_keys;
    CComboBox m_categories;
    CListBox m_commandList;
    CCustomizeToolbarKeyboardAccelList m_keyList;
    CCustomizeToolbarKeyboardAccelEdit m_capture;

    DECLARE_MESSAGE_MAP()
};
