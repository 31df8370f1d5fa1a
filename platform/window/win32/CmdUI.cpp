#include "platform/window/win32/CmdUI.h"

#include "platform/window/win32/CmdTarget.h"
#include "platform/window/win32/Wnd.h"

void CCmdUI::Enable(bool on)
{
    if (m_pMenu)
    {
        EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_DISABLED | MF_GRAYED));
    }
    else if (m_pOther)
    {
        // A control that loses the focus by being disabled hands it on, so that the keyboard stays usable.
        if (!on && GetFocus() == m_pOther->m_hWnd && m_pOther->GetParent())
            m_pOther->GetParent()->SendMessage(WM_NEXTDLGCTL, 0, FALSE);
        EnableWindow(m_pOther->m_hWnd, on);
    }
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu)
    {
        CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    else if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
    {
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

void CCmdUI::SetRadio(bool on)
{
    SetCheck(on ? 1 : 0);
    if (m_pMenu)
    {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE;
        GetMenuItemInfoA(m_pMenu, m_nIndex, TRUE, &info);
        info.fType = on ? info.fType | MFT_RADIOCHECK : info.fType & ~MFT_RADIOCHECK;
        SetMenuItemInfoA(m_pMenu, m_nIndex, TRUE, &info);
    }
}

void CCmdUI::SetText(const char* text)
{
    if (m_pMenu)
    {
        const UINT state =
            GetMenuState(m_pMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        ModifyMenuA(m_pMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    }
    else if (m_pOther)
    {
        m_pOther->SetWindowText(text);
    }
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    m_bEnableChanged = false;
    const bool handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    // A command that nobody would take cannot be offered; the system's own items are left as they are.
    if (disableIfNoHandler && !m_bEnableChanged && m_nID < 0xF000)
        Enable(target->OnCmdMsg(m_nID, CN_HAS_COMMAND, nullptr));
    return handled;
}
