/*
 * Runs the main window from its creation to its end. OnCreate builds the bars, menus and drop
 * target. While the window lives, dropped files and DDE commands are passed to the application,
 * and changes of colours, settings or screen are passed down to the windows below. Closing goes
 * through OnClose, which may be stopped by the user, and then OnDestroy, which saves the
 * placement; m_barStateSaved tells the second that the first has already saved the bars.
 */
#include "app/frames/MainFrame.h"

#include "app/QuorlenApplication.h"
#include "app/dragdrop/DroppedFilePath.h"
#include "app/frames/WindowPlacement.h"
#include "app/progress/GUIProgressManager.h"
#include "framework/registry/Registry.h"
#include "framework/temp/TempFileManager.h"
#include "platform/Exception.h"
#include "platform/Messages.h"
#include "platform/window/win32/CmdUI.h"
#include "ui/commands/CommandManager.h"
#include "ui/drawing/TessaryEnvironment.h"
#include "ui/toolbar/ToolbarOptions.h"
#include "framework/settings/Configuration.h"
#include "resources/strings/commands.h"
#include "resources/strings/frames.h"
#include "resources/windows/commands_ids.h"
#include "resources/windows/frames_ids.h"
// The system's OLE headers come after our own, whose names they would shadow.
#include "app/frames/MyDropTarget.h"

#include <dde.h>
#include <shellapi.h>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMyMDIFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_MESSAGE(WM_DROPFILES, OnDropFiles)
ON_MESSAGE(WM_DDE_INITIATE, OnDdeInitiate)
ON_MESSAGE(WM_DDE_EXECUTE, OnDdeExecute)
ON_MESSAGE(WM_DDE_TERMINATE, OnDdeTerminate)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
ON_MESSAGE(WM_DISPLAYCHANGE, OnDisplayChange)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
ON_COMMAND(ID_WINDOW_ARRANGE_ICONS, OnArrangeIcons)
ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE_ICONS, OnUpdateArrangeIcons)
ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, OnUpdateNewWindow)
ON_COMMAND(ID_VIEW_CUSTOMIZE, OnViewCustomize)
END_MESSAGE_MAP()

namespace
{

// Names the section of the placement values and is also the name under which the bar state is
// kept. With another text here, what earlier runs saved would no longer be found.
constexpr const char* kPlacementSection = "Window size";
// The top bit of the DDE status word means that the command was accepted; zero in its place is a
// refusal.
constexpr WORD kDdeAcknowledged = 0x8000;
// A visible child along the top, with a border below it.
constexpr DWORD kToolBarStyle = 0x50002800;

// The leading separator makes the pane for messages; the other three show the lock keys that
// OnUpdateKeyIndicator reads.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

CQuorlenApplication* GetApplication()
{
    return dynamic_cast<CQuorlenApplication*>(AfxGetApp());
}

// Atom zero, by which a DDE client says that any name will do, gives an empty string, and
// OnDdeInitiate lets that match.
CString AtomName(ATOM atom)
{
    char name[256] = {};
    return atom && GlobalGetAtomNameA(atom, name, sizeof name) ? CString(name) : CString();
}

} // namespace

// The keys the Customize sheet edits are those of the frame's own accelerator resource.
CMainFrame::CMainFrame() : m_keys(this, IDR_MAINFRAME)
{
}

// Defined here, where CMyDropTarget is a complete type: the unique_ptr needs that to delete it,
// and the header only declares the class.
CMainFrame::~CMainFrame() = default;

// A result of -1 makes the creation of the window fail. The toolbar is docked at a default place
// before LoadBarState runs, so that a saved arrangement has the last word.
int CMainFrame::OnCreate(CREATESTRUCTA* create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    if (!CreateToolBar() || !m_statusBar.Create(this) ||
        !m_statusBar.SetIndicators(kIndicators, std::size(kIndicators)))
        return -1;
    AddControlBar(&m_statusBar);
    // The menus are given this same handle below, so it must be loaded before LoadAccelTable is
    // called.
    m_hAccelTable = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    m_toolBar.SetBarStyle(m_toolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_toolBar.EnableDocking(CBRS_ALIGN_ANY, this);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_toolBar);
    LoadBarState(kPlacementSection);
    m_menus.Install(this);
    m_menus.SetImageSize(16, 16);
    m_menus.LoadAccelTable(m_hAccelTable);
    CCustomizePropertySheet::SetButtonImageEditor(EditButtonImage);
    // Files arrive by two routes: the frame takes WM_DROPFILES, and the MDI client gets an OLE
    // drop target. Both end in OpenDroppedFiles.
    DragAcceptFiles(m_hWnd, TRUE);
    m_dropTarget = std::make_unique<CMyDropTarget>(this);
    m_dropTarget->Register(CWnd::FromHandle(m_hWndMDIClient));
    return 0;
}

bool CMainFrame::CreateToolBar()
{
    if (!m_toolBar.CreateBar(this, IDS_TOOLBAR_MAIN, CMenuTrackInterface::kToolbar, kToolBarStyle, AFX_IDW_TOOLBAR) ||
        !m_toolBar.LoadToolBar(IDR_MAIN_TOOLBAR))
        return false;
    // The shared option and the bar's own image size have to agree: a true setting gives 32 by 32
    // images, a false one 16 by 16.
    const bool large = CConfiguration::GetLargeToolbar();
    SetLargeToolbarButtons(large);
    m_toolBar.SetImageSize(large ? 32 : 16, large ? 32 : 16);
    SetShowToolTips(CConfiguration::GetShowTooltips());
    SetShowShortcutKeys(CConfiguration::GetShowShortcuts());
    return true;
}

// The handle is still valid at this point, so the placement can be read and the drop target
// revoked; the base class takes its turn last.
void CMainFrame::OnDestroy()
{
    SavePlacement();
    if (!m_barStateSaved)
        SaveBarState(kPlacementSection);
    DragAcceptFiles(m_hWnd, FALSE);
    if (m_dropTarget)
        m_dropTarget->Revoke();
    CMDIFrameWnd::OnDestroy();
}

// Every modified archive asks before it goes, whichever window is active.
void CMainFrame::OnClose()
{
    CWinApp* app = AfxGetApp();
    // A frame that isn't the program's main window closes in the ordinary way, without touching
    // the documents or the temporary files.
    if (!app || app->m_pMainWnd != this)
        return CMDIFrameWnd::OnClose();
    // A refusal here stops the close before any document has gone.
    if (!app->SaveAllModified())
        return;
    // The documents are closed before the temporary files are dealt with, so a user who then
    // chooses to stay keeps the window but not the archives.
    app->CloseAllDocuments(false);
    if (!DeleteTemporaryFiles() || !m_hWnd)
        return;
    // The floating bars' frames are owned windows: they are gone before the frame hears of its own end.
    SaveBarState(kPlacementSection);
    m_barStateSaved = true;
    DestroyWindow();
}

// Asks only when the first pass reports files left over. Yes runs a second pass whose result is
// ignored, so the close goes on whatever it could delete; any other answer stops it.
bool CMainFrame::DeleteTemporaryFiles()
{
    if (g_tempFileManager.DeleteAll(false))
        return true;
    if (AfxMessageBox(LoadResourceString(IDS_TEMP_FILES_LEFT), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    g_tempFileManager.DeleteAll(true);
    return true;
}

void CMainFrame::SavePlacement()
{
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the length filled in beforehand.
    placement.length = sizeof placement;
    if (!GetWindowPlacement(m_hWnd, &placement))
        return;
    const SavedPlacement saved = DescribePlacement(placement);
    g_registry.WriteString(kPlacementSection, "Rect", saved.rect);
    g_registry.WriteInt(kPlacementSection, "Icon", saved.icon);
    g_registry.WriteInt(kPlacementSection, "Max", saved.max);
}

bool CMainFrame::RestorePlacement(int& showState)
{
    SavedPlacement saved;
    saved.rect = g_registry.GetString(kPlacementSection, "Rect");
    saved.icon = g_registry.GetInt(kPlacementSection, "Icon", 0);
    saved.max = g_registry.GetInt(kPlacementSection, "Max", 0);
    // The choice is made on a copy, so the caller's show state changes only after
    // SetWindowPlacement has succeeded too.
    int chosen = showState;
    WINDOWPLACEMENT placement{};
    if (!ChoosePlacement(saved, chosen, placement) || !SetWindowPlacement(m_hWnd, &placement))
        return false;
    showState = chosen;
    return true;
}

LRESULT CMainFrame::OnDropFiles(WPARAM wParam, LPARAM)
{
    const auto drop = reinterpret_cast<HDROP>(wParam);
    SetForegroundWindow(m_hWnd);
    OpenDroppedFiles(drop);
    // Releases the handle that came with the message, so it follows the last use. OpenDroppedFiles
    // leaves the release to its callers, as the OLE route frees the memory differently.
    DragFinish(drop);
    return 0;
}

void CMainFrame::OpenDroppedFiles(HDROP drop)
{
    CQuorlenApplication* app = GetApplication();
    if (!app)
        return;
    // On a Japanese system the archives open without the progress window.
    const bool japanese = PRIMARYLANGID(LANGIDFROMLCID(GetThreadLocale())) == LANG_JAPANESE;
    CGUIProgressManager progress(!japanese, this);
    // The index 0xFFFFFFFF asks for the number of files. One progress manager, made before the
    // loop, serves them all.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index)
    {
        const CString name = GetDroppedFilePath(drop, index);
        if (!name.IsEmpty())
            app->OpenDocumentFile(name, true, &progress);
    }
}

// A client looks for the program by its name and the topic "system" (or any topic).
LRESULT CMainFrame::OnDdeInitiate(WPARAM wParam, LPARAM lParam)
{
    CQuorlenApplication* app = GetApplication();
    const auto client = reinterpret_cast<HWND>(wParam);
    const CString application = AtomName(LOWORD(lParam));
    const CString topic = AtomName(HIWORD(lParam));
    // An empty name matches, and a given one is compared without regard to case. On a mismatch no
    // acknowledgement is sent, which tells the client that this window isn't the server it wants.
    if (!app || (!application.IsEmpty() && application.CompareNoCase(CQuorlenApplication::kDdeApplication) != 0) ||
        (!topic.IsEmpty() && topic.CompareNoCase(CQuorlenApplication::kDdeTopic) != 0))
        return 0;
    // The receiver of the acknowledgement deletes the atoms.
    const ATOM applicationAtom = GlobalAddAtomA(CQuorlenApplication::kDdeApplication);
    const ATOM topicAtom = GlobalAddAtomA(CQuorlenApplication::kDdeTopic);
    ::SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(applicationAtom, topicAtom));
    return 0;
}

// The acknowledgement goes out once the command has run, so that the client knows it is done.
LRESULT CMainFrame::OnDdeExecute(WPARAM wParam, LPARAM lParam)
{
    const auto client = reinterpret_cast<HWND>(wParam);
    UINT_PTR unused = 0;
    UINT_PTR memory = 0;
    // The message packs two values into lParam; for an execute only the second counts, the memory
    // handle of the command text.
    UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &memory);
    const auto data = reinterpret_cast<HGLOBAL>(memory);
    CString command;
    if (const auto* text = static_cast<const char*>(GlobalLock(data)))
    {
        const SIZE_T size = GlobalSize(data);
        // The block's size limits the search for the terminator, so text without one isn't read
        // past its end. A 64-byte block holding "abc" and a null gives length 3.
        command = CString(text, static_cast<int>(strnlen(text, size)));
        GlobalUnlock(data);
    }
    // While the frame is disabled, as it is under a modal dialog, the command isn't run and the
    // client gets a zero status.
    const bool handled = IsWindowEnabled() && RunDdeCommand(command);
    // The answer carries the memory handle back to the client. The incoming lParam may be reused
    // or freed by this call, so it must not be touched afterwards.
    const LPARAM answer =
        ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, handled ? kDdeAcknowledged : 0, memory);
    // After a successful post the packed answer belongs to the receiver; after a failed one it is
    // still ours to free.
    if (!::PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(m_hWnd), answer))
        FreeDDElParam(WM_DDE_ACK, answer);
    return 0;
}

bool CMainFrame::RunDdeCommand(const CString& command)
{
    CQuorlenApplication* app = GetApplication();
    if (!app)
        return false;
    // An exception that got out of here would skip the acknowledgement in OnDdeExecute and leave
    // the client waiting.
    try
    {
        return app->OnDDECommand(command);
    }
    catch (CException* exception)
    {
        exception->Delete();
        return false;
    }
}

// DDE ends a conversation with a terminate message from both sides; this is our half.
LRESULT CMainFrame::OnDdeTerminate(WPARAM wParam, LPARAM)
{
    ::PostMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return 0;
}

bool CMainFrame::IsMainWindow() const
{
    const CWinApp* app = AfxGetApp();
    return app && app->m_pMainWnd == this;
}

// Only the top-level windows hear of a change from the system; the children, the system's controls among them,
// hear of it from here.
LRESULT CMainFrame::OnSysColorChange(WPARAM wParam, LPARAM lParam)
{
    // The environment is shared, so only the main window updates it, and does so before the
    // children are told and the repaint begins.
    if (IsMainWindow())
        CTessaryEnvironment::Get().OnSysColorChange();
    SendMessageToDescendants(WM_SYSCOLORCHANGE, wParam, lParam);
    Default();
    LayOutAndRepaintAll();
    return 0;
}

LRESULT CMainFrame::OnSettingChange(WPARAM wParam, LPARAM lParam)
{
    // Here the descendants hear first, and the environment follows in ApplyDisplayChange.
    SendMessageToDescendants(WM_SETTINGCHANGE, wParam, lParam);
    Default();
    ApplyDisplayChange();
    return 0;
}

LRESULT CMainFrame::OnDisplayChange(WPARAM wParam, LPARAM lParam)
{
    SendMessageToDescendants(WM_DISPLAYCHANGE, wParam, lParam);
    Default();
    ApplyDisplayChange();
    return 0;
}

void CMainFrame::ApplyDisplayChange()
{
    if (IsMainWindow())
        CTessaryEnvironment::Get().OnDisplayChange();
    LayOutAndRepaintAll();
}

void CMainFrame::LayOutAndRepaintAll()
{
    RecalcLayout();
    // FromHandlePermanent makes no temporary object, so a child of the MDI client without a CWnd
    // of its own gives null and the cast passes it over.
    for (HWND child = ::GetWindow(m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(child)))
            frame->RecalcLayout();
    }
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void CMainFrame::OnUpdateKeyIndicator(CCmdUI* cmdUI)
{
    // Whatever id of the range isn't tested below counts as Scroll Lock.
    int key = VK_SCROLL;
    if (cmdUI->m_nID == ID_INDICATOR_CAPS)
        key = VK_CAPITAL;
    else if (cmdUI->m_nID == ID_INDICATOR_NUM)
        key = VK_NUMLOCK;
    // The low bit of GetKeyState is the toggle, 1 while the lock is on. The mask drops the high
    // bit, which only says that the key is being held down.
    cmdUI->Enable((GetKeyState(key) & 1) != 0);
}

void CMainFrame::OnArrangeIcons()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMainFrame::OnUpdateArrangeIcons(CCmdUI* cmdUI)
{
    cmdUI->Enable(MDIGetActive() != nullptr);
}

// An archive has one window: its views keep a selection and a folder of their own.
void CMainFrame::OnUpdateNewWindow(CCmdUI* cmdUI)
{
    cmdUI->Enable(false);
}

void CMainFrame::OnViewCustomize()
{
    // The manager must outlive the sheet that points to it; DoModal returns only once the sheet
    // has closed.
    CCommandManager commands;
    FillCommandManager(g_customizeCommandTable, g_customizeCommandRowCount, &commands);
    CCustomizePropertySheet sheet(&commands, this, this);
    sheet.DoModal();
}


// The bars' floating frames count too, so that a drag between them stays inside the sheet's reach.
bool CMainFrame::IsBarWindow(HWND window)
{
    for (const CControlBar* bar : GetControlBars())
    {
        // The status bar takes no buttons.
        if (!bar->m_pDockBar)
            continue;
        // Controls inside a bar count as the bar, at whatever depth.
        if (bar->m_hWnd && (window == bar->m_hWnd || ::IsChild(bar->m_hWnd, window)))
            return true;
        // A floating bar sits in a dock bar, and the parent of that dock bar is the floating
        // frame.
        if (IsFloating(bar) && bar->m_pDockBar && window == ::GetParent(bar->m_pDockBar->m_hWnd))
            return true;
    }
    return false;
}
