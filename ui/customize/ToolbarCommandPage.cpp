/*
 * Lists the commands of a chosen category and lets them be dragged onto the bars. Pressing an item
 * starts a drag in the sheet, and the modify button opens the sheet's context menu for the
 * selected bar cell. List choice and bar selection exclude each other: making one clears the
 * other.
 */
#include "ui/customize/ToolbarCommandPage.h"

#include "platform/window/win32/MessageMap.h"
#include "resources/windows/customize_ids.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandManager.h"
#include "ui/commands/ToolbarButton.h"
#include "ui/customize/CategoryCombo.h"
#include "ui/customize/CustomizePropertySheet.h"

BEGIN_MESSAGE_MAP(CToolbarCommandPage, CNPropertyPage)
ON_CBN_SELCHANGE(IDC_COMMANDS_CATEGORY, OnCategoryChange)
ON_LBN_SELCHANGE(IDC_COMMANDS_LIST, OnListSelection)
ON_NOTIFY(kCommandListPressed, IDC_COMMANDS_LIST, OnListPress)
ON_NOTIFY(kPopupNotifyClicked, IDC_COMMANDS_MODIFY, OnModifySelection)
END_MESSAGE_MAP()

CToolbarCommandPage::CToolbarCommandPage(CCommandManager* commands, CCustomizeFrame* frame)
    : CNPropertyPage(IDD_CUSTOMIZE_COMMANDS), m_commands(commands), m_frame(frame)
{
}

CCustomizePropertySheet* CToolbarCommandPage::Sheet() const
{
    // Null when the page sits in some other kind of sheet, so the callers test it.
    return dynamic_cast<CCustomizePropertySheet*>(GetSheet());
}

bool CToolbarCommandPage::OnInitDialog()
{
    CNPropertyPage::OnInitDialog();
    // The controls are attached before the lists are filled, since filling goes through these
    // objects.
    m_categories.SubclassDlgItem(IDC_COMMANDS_CATEGORY, this);
    m_list.SubclassDlgItem(IDC_COMMANDS_LIST, this);
    m_modify.SubclassDlgItem(IDC_COMMANDS_MODIFY, this);
    FillCategoryCombo(m_categories, *m_commands);
    OnCategoryChange();
    AFX_TBBUTTONX* selected = nullptr;
    // A cell may have been selected before this page had a window. ShowSelection ignored it then,
    // so the state is fetched now.
    if (CCustomizePropertySheet* sheet = Sheet())
        sheet->GetSelection(&selected, nullptr);
    ShowSelection(selected);
    return true;
}

void CToolbarCommandPage::OnCategoryChange()
{
    // Redrawing is off while the list is refilled, to avoid flicker, and the whole list is
    // repainted afterwards.
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.ResetContent();
    const int selected = m_categories.GetCurSel();
    if (selected >= 0)
    {
        const auto category = static_cast<UINT>(m_categories.GetItemData(selected));
        if (auto cells = m_commands->GetCategoryButtons(category))
            while (cells->Next())
                m_list.AddCell(cells->Get());
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    ::InvalidateRect(m_list.m_hWnd, nullptr, TRUE);
}

void CToolbarCommandPage::ShowDescription(AFX_TBBUTTONX* cell)
{
    CCommandInfo* command = cell ? cell->GetCommandInfo() : nullptr;
    SetDlgItemTextA(m_hWnd, IDC_COMMANDS_DESCRIPTION, command ? command->GetDescription().GetString() : "");
}

void CToolbarCommandPage::OnListSelection()
{
    // A command chosen here is no cell of a bar: the bars' selection goes.
    if (CCustomizePropertySheet* sheet = Sheet())
        sheet->SetSelection(nullptr, nullptr);
    ::EnableWindow(m_modify.m_hWnd, FALSE);
    ShowDescription(m_list.GetCell(m_list.GetCurSel()));
}

void CToolbarCommandPage::ShowSelection(AFX_TBBUTTONX* cell)
{
    // The sheet reports selections whether or not this page has been created.
    if (!m_hWnd)
        return;
    // Clears the list choice, so that the description shown belongs to the bar cell.
    m_list.SetCurSel(-1);
    ::EnableWindow(m_modify.m_hWnd, cell != nullptr);
    ShowDescription(cell);
}

void CToolbarCommandPage::OnListPress(NMHDR* header, LRESULT* result)
{
    const auto* press = reinterpret_cast<const NMCOMMANDLISTPRESS*>(header);
    *result = 0;
    CCustomizePropertySheet* sheet = Sheet();
    // A press beside the items may give no cell, and then no drag starts. The drag is passed
    // without a source bar and with index -1, so a drop makes a new button and the list keeps its
    // own.
    AFX_TBBUTTONX* cell = m_list.GetCell(press->item);
    if (sheet && cell)
        sheet->DragCell(POINT{press->screenX, press->screenY}, cell, nullptr, -1, 1,
                        press->newlySelected ? 1 : 0);
}

void CToolbarCommandPage::OnModifySelection(NMHDR* header, LRESULT* result)
{
    const auto* press = reinterpret_cast<const NMPOPUPNOTIFY*>(header);
    *result = 0;
    CCustomizePropertySheet* sheet = Sheet();
    if (!sheet)
        return;
    POINT point{press->x, press->y};
    // The notification gives a position within the button, but the menu is placed in screen
    // coordinates.
    ClientToScreen(m_modify.m_hWnd, &point);
    RECT button{};
    ::GetWindowRect(m_modify.m_hWnd, &button);
    sheet->ShowContextMenu(point.x, point.y, &button);
}
