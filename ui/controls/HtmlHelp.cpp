/*
 * Calls the HTML Help API through an entry point looked up at run time, so the program also starts
 * where the control is missing. Both Show methods do nothing then. Page addresses are built from
 * the shared help file name at each call, so a new name applies from the next call on.
 */
#include "ui/controls/HtmlHelp.h"

#include <htmlhelp.h>

namespace
{

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

HtmlHelpFunction HtmlHelpEntry()
{
    // The initialiser runs once, so a failed lookup is remembered too. The library is never freed,
    // which keeps the pointer valid.
    static const HtmlHelpFunction entry = []() -> HtmlHelpFunction {
        const HMODULE library = LoadLibraryA("hhctrl.ocx");
        return library ? reinterpret_cast<HtmlHelpFunction>(
                             reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")))
                       : nullptr;
    }();
    return entry;
}

} // namespace

CString& CHtmlHelp::HelpFile()
{
    static CString file = kDefaultFile;
    return file;
}

CString CHtmlHelp::PageAddress(const char* page)
{
    CString address = "mk:@MSITStore:";
    address += HelpFile();
    address += "::/";
    address += page;
    return address;
}

bool CHtmlHelp::IsAvailable()
{
    return HtmlHelpEntry() != nullptr;
}

void CHtmlHelp::ShowHelpWindow(HWND mainWindow)
{
    const HtmlHelpFunction entry = HtmlHelpEntry();
    if (!entry)
        return;
    // These strings are named locals because the structure below holds only pointers to them; they
    // must live until the call returns.
    const CString contents = PageAddress(kContents);
    const CString index = PageAddress(kIndex);
    const CString home = PageAddress(kHomePage);
    HH_WINTYPE type{};
    type.cbStruct = sizeof type;
    type.fsValidMembers = 0x502;
    type.pszType = kWindowType;
    type.pszCaption = kCaption;
    type.fsWinProperties = HHWIN_PROP_TRI_PANE;
    type.fsToolBarFlags = 0x107E;
    type.hwndCaller = mainWindow;
    type.pszToc = contents;
    type.pszIndex = index;
    type.pszHome = home;
    type.pszJump1 = home;
    // The window type has to be defined before the topic call, which refers to it by name.
    entry(mainWindow, nullptr, HH_SET_WIN_TYPE, reinterpret_cast<DWORD_PTR>(&type));
    // The part after ">" names the window type to show the help in.
    const CString topic = CString(">") + kWindowType;
    entry(mainWindow, HelpFile(), HH_DISPLAY_TOPIC, reinterpret_cast<DWORD_PTR>(topic.GetString()));
}

void CHtmlHelp::ShowTextPopup(HWND window, UINT stringId, POINT point)
{
    const HtmlHelpFunction entry = HtmlHelpEntry();
    if (!entry)
        return;
    HH_POPUP popup{};
    popup.cbStruct = sizeof popup;
    popup.hinst = GetModuleHandleA(nullptr);
    // No text pointer is set, so the text comes from the string resource of the module in hinst.
    popup.idString = stringId;
    popup.pt = point;
    // -1 asks for the default colours, and in the margins for the default margins.
    popup.clrForeground = static_cast<COLORREF>(-1);
    popup.clrBackground = static_cast<COLORREF>(-1);
    popup.rcMargins = {-1, -1, -1, -1};
    entry(window, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<DWORD_PTR>(&popup));
}
