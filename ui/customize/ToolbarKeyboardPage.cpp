#include "ui/customize/ToolbarKeyboardPage.h"

#include "platform/Messages.h"
#include "resources/strings/commands.h"
#include "resources/windows/customize_ids.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandManager.h"
#include "ui/customize/CategoryCombo.h"
#include "ui/customize/AcceleratorOwner.h"
#include "ui/text/MnemonicText.h"

BEGIN_MESSAGE_MAP(CToolbarKeyboardPage, CNPropertyPage)
ON_CBN_SELCHANGE(IDC_KEYBOARD_CATEGORY, OnCategoryChange)
ON_LBN_SELCHANGE(IDC_KEYBOARD_COMMANDS, ShowKeys)
ON_LBN_SELCHANGE(IDC_KEYBOARD_CURRENT_KEYS, OnKeySelected)
ON_EN_CHANGE(IDC_KEYBOARD_NEW_KEY, OnCaptureChanged)
ON_BN_CLICKED(IDC_KEYBOARD_ASSIGN, OnAssign)
ON_BN_CLICKED(IDC_KEYBOARD_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_KEYBOARD_RESET_ALL, OnResetAll)
END_MESSAGE_MAP()

CCustomizeToolbarKeyboardAccelList::~CCustomizeToolbarKeyboardAccelList()
{
    if (m_hWnd)
        Clear();
}

void CCustomizeToolbarKeyboardAccelList::AddKey(const ACCEL& key)
{
    const int index = AddString(GetAcceleratorText(key));
    SetItemData(index, reinterpret_cast<LPARAM>(new ACCEL(key)));
}

ACCEL CCustomizeToolbarKeyboardAccelList::GetKey(int index) const
{
    const auto* key = reinterpret_cast<const ACCEL*>(GetItemData(index));
    return key ? *key : ACCEL{};
}

void CCustomizeToolbarKeyboardAccelList::Clear()
{
    for (int index = 0; index < GetCount(); ++index)
        delete reinterpret_cast<ACCEL*>(GetItemData(index));
    ResetContent();
}

CToolbarKeyboardPage::CToolbarKeyboardPage(CCommandManager* commands, CAcceleratorOwner* keys)
    : CNPropertyPage(IDD_CUSTOMIZE_KEYBOARD), m_commands(commands), m_keys(keys)
{
}

bool CToolbarKeyboardPage::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    m_categories.SubclassDlgItem(IDC_KEYBOARD_CATEGORY, this);
    m_commandList.SubclassDlgItem(IDC_KEYBOARD_COMMANDS, this);
    m_keyList.SubclassDlgItem(IDC_KEYBOARD_CURRENT_KEYS, this);
    m_capture.SubclassDlgItem(IDC_KEYBOARD_NEW_KEY, this);
    FillCategoryCombo(m_categories, *m_commands);
    OnCategoryChange();
    OnCaptureChanged();
    return true;
}

bool CToolbarKeyboardPage::PreTranslateMessage(MSG* message)
{
    if (message->hwnd == m_capture.m_hWnd && m_capture.PreTranslateMessage(message))
        return true;
    return CNPropertyPage::PreTranslateMessage(message);
}

CCommandInfo* CToolbarKeyboardPage::GetSelectedCommand() const
{
    const int index = m_commandList.GetCurSel();
    return index < 0 ? nullptr : reinterpret_cast<CCommandInfo*>(m_commandList.GetItemData(index));
}

void CToolbarKeyboardPage::OnCategoryChange()
{
    m_commandList.ResetContent();
    const int selected = m_categories.GetCurSel();
    if (selected >= 0)
    {
        const auto category = static_cast<UINT>(m_categories.GetItemData(selected));
        if (auto commands = m_commands->GetCategoryCommands(category))
        {
            while (commands->Next())
            {
                CCommandInfo* command = commands->Get();
                CString name = command->GetCommandName();
                StripAmpersands(name);
                const int index = m_commandList.AddString(name);
                m_commandList.SetItemData(index, reinterpret_cast<LPARAM>(command));
            }
        }
    }
    ShowKeys();
}

void CToolbarKeyboardPage::ShowKeys()
{
    CRefPtr<CAcceleratorTable> table = m_keys->GetAcceleratorTable();
    if (!table)
        return;
    m_keyList.Clear();
    CCommandInfo* command = GetSelectedCommand();
    if (command)
        for (auto keys = table->GetKeysForCommand(command->GetCommandId()); keys->Next();)
            m_keyList.AddKey(keys->GetCurrent());
    SetDlgItemTextA(m_hWnd, IDC_KEYBOARD_DESCRIPTION, command ? command->GetDescription().GetString() : "");
    OnKeySelected();
}

void CToolbarKeyboardPage::OnKeySelected()
{
    EnableWindow(GetDlgItem(IDC_KEYBOARD_REMOVE)->m_hWnd, m_keyList.GetCurSel() >= 0);
}

void CToolbarKeyboardPage::OnCaptureChanged()
{
    const bool captured = m_capture.GetCount() > 0;
    ::ShowWindow(GetDlgItem(IDC_KEYBOARD_ASSIGNED_LABEL)->m_hWnd, captured ? SW_SHOW : SW_HIDE);
    CString name;
    if (captured)
    {
        if (CCommandInfo* command = m_keys->FindCommandForKey(m_capture.Get(0)))
            name = command->GetCommandName();
        else
            name.LoadString(IDS_KEY_UNASSIGNED);
    }
    SetDlgItemTextA(m_hWnd, IDC_KEYBOARD_ASSIGNED_NAME, name);
    EnableWindow(GetDlgItem(IDC_KEYBOARD_ASSIGN)->m_hWnd, captured && GetSelectedCommand());
}

void CToolbarKeyboardPage::OnAssign()
{
    CCommandInfo* command = GetSelectedCommand();
    if (!command)
        return;
    for (int index = 0; index < m_capture.GetCount(); ++index)
        m_keys->AddKey(command->GetCommandId(), m_capture.Get(index));
    m_capture.Clear();
    ShowKeys();
    OnCaptureChanged();
}

void CToolbarKeyboardPage::OnRemove()
{
    const int index = m_keyList.GetCurSel();
    if (index < 0)
        return;
    m_keys->RemoveKey(m_keyList.GetKey(index));
    ShowKeys();
}

void CToolbarKeyboardPage::OnResetAll()
{
    CString question;
    question.LoadString(IDS_RESET_KEYS_QUESTION);
    if (AfxMessageBox(question, MB_YESNO) == IDYES)
        m_keys->ResetAccelerators();
    ShowKeys();
}
