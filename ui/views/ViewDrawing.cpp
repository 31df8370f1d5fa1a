/*
 * Shared drawing and command handling for views whose labels can be edited in place. It builds a
 * starting font, paints an icon at 16 by 16 pixels and turns the frame's edit commands into
 * messages for the label's edit control. The functions keep no state between calls.
 */
#include "ui/views/ViewDrawing.h"

#include "framework/icons/PixelIcon.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/DC.h"
#include "platform/window/win32/EditView.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/StandardControls.h"

#include <commctrl.h>
#include <cstring>

LOGFONTA MakeViewFont()
{
    LOGFONTA font{};
    HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // give -11.
    font.lfHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font.lfWeight = FW_LIGHT;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = FF_SWISS;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    return font;
}

void DrawViewIcon(CDC& dc, const CPixelIcon& icon, int x, int y, bool highlighted)
{
    const auto& images = icon.GetImages();
    if (images.empty())
        return;
    // The first image stands in when there is none of 16 by 16; among several of that size the
    // last wins.
    const os::IconImage* chosen = &images.front();
    for (const os::IconImage& image : images)
    {
        if (image.width == 16 && image.height == 16)
            chosen = &image;
    }
    const os::IconHandle handle = os::MakeIcon(*chosen);
    if (!handle)
        return;
    if (!highlighted)
    {
        DrawIconEx(dc, x, y, handle.get(), 16, 16, 0, nullptr, DI_NORMAL);
        return;
    }
    // The system's own blend of a selected item's picture.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 0);
    if (!list)
        return;
    ImageList_AddIcon(list, handle.get());
    ImageList_DrawEx(list, 0, dc, x, y, 16, 16, CLR_NONE, CLR_DEFAULT, ILD_BLEND50);
    ImageList_Destroy(list);
}

bool RouteLabelEditCommand(CEdit* edit, UINT id, int code, void* extra)
{
    UINT message = 0;
    switch (id)
    {
    case ID_EDIT_UNDO:
        message = EM_UNDO;
        break;
    case ID_EDIT_CUT:
        message = WM_CUT;
        break;
    case ID_EDIT_COPY:
        message = WM_COPY;
        break;
    case ID_EDIT_PASTE:
        message = WM_PASTE;
        break;
    case ID_EDIT_CLEAR:
        message = WM_CLEAR;
        break;
    default:
        return false;
    }
    const bool open = edit && edit->m_hWnd;
    // Outside a rename, Clear is the view's own: it deletes the selection. The others have nothing to act on.
    if (!open && id == ID_EDIT_CLEAR)
        return false;
    if (code == CN_UPDATE_COMMAND_UI)
    {
        bool enabled = false;
        if (open && id == ID_EDIT_UNDO)
            enabled = edit->SendMessage(EM_CANUNDO) != 0;
        else if (open && id == ID_EDIT_PASTE)
            enabled = IsClipboardFormatAvailable(CF_TEXT) != 0;
        else if (open)
        {
            // The low word is the start of the selection and the high word its end; equal words
            // mean that nothing is selected, so Cut, Copy and Clear are disabled.
            const DWORD selection = edit->GetSel();
            enabled = LOWORD(selection) != HIWORD(selection);
        }
        static_cast<CCmdUI*>(extra)->Enable(enabled);
        return true;
    }
    if (code == CN_COMMAND)
    {
        // Without an editor the command still counts as handled, so it does nothing.
        if (open)
            edit->SendMessage(message);
        return true;
    }
    // The query whether a handler exists gets a yes only while the editor is open; other codes are
    // left unhandled.
    return code == CN_HAS_COMMAND && open;
}
