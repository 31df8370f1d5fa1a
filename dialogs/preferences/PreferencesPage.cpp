/*
 * Marks a preferences page modified when one of its controls changes, and fills drop-down lists
 * from consecutive string resources.
 */
#include "dialogs/preferences/PreferencesPage.h"

bool CPreferencesPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    // Menu and accelerator commands carry a zero lParam, so they do not mark the page.
    if (lParam && (code == BN_CLICKED || code == CBN_SELCHANGE || code == EN_CHANGE || code == CBN_EDITCHANGE))
        SetModified();
    return CNPropertyPage::OnCommand(wParam, lParam);
}

// Existing items are cleared first, so refilling adds no duplicates.
void CPreferencesPage::FillList(int id, UINT firstString, int count)
{
    const HWND list = ::GetDlgItem(m_hWnd, id);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (int index = 0; index < count; ++index)
        SendMessageA(list, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(LoadResourceString(firstString + static_cast<UINT>(index)).GetString()));
}
