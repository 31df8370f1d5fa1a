#include "platform/app/win32/WinApp.h"

#include "platform/Exception.h"
#include "platform/os/win32/Win32.h"
#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/Menu.h"
#include "platform/window/win32/Wnd.h"

#include <cstdlib>

// Wildcards are for the program to expand, not for the C library.
int _dowildcard = 0;

namespace
{

// Plain data, set by the constructor: no order of construction between files to worry about.
CWinApp* g_app = nullptr;

LRESULT ReportToApplication(UINT message) noexcept
{
    if (g_app)
        return g_app->ProcessWndProcException(message);
    return message == WM_CREATE ? -1 : 0;
}

} // namespace

CWinApp* AfxGetApp()
{
    return g_app;
}

CWinApp::CWinApp()
{
    g_app = this;
    SetWindowExceptionReporter(&ReportToApplication);
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::RunMain(HINSTANCE instance) noexcept
{
    try
    {
        m_instance = instance;
        m_arguments.assign(__argv, __argv + __argc);
        if (InitInstance())
            m_quitCode = Run();
    }
    catch (...)
    {
        m_quitCode = ProcessUnhandledException();
    }

    try
    {
        return ExitInstance();
    }
    catch (...)
    {
        return ProcessUnhandledException();
    }
}

int CWinApp::Run()
{
    long idleCount = 0;
    MSG message{};
    for (;;)
    {
        while (!PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(idleCount++))
                break;
        }
        if (!PumpMessage())
            return static_cast<int>(message.wParam);
        // Mouse moves and the timer's ticks come too often to count as new work.
        idleCount = 0;
    }
}

bool CWinApp::PumpMessage()
{
    MSG message{};
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0)
    {
        if (!got)
            PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (!PreTranslateMessage(&message))
    {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return true;
}

bool CWinApp::OnIdle(long count)
{
    if (count == 0)
    {
        if (m_pMainWnd && m_pMainWnd->m_hWnd && m_pMainWnd->IsWindowVisible())
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
        return true;
    }
    if (count == 1)
    {
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
    return false;
}

bool CWinApp::PreTranslateMessage(MSG* message)
{
    const HWND top = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    for (HWND window = message->hwnd; window; window = GetParent(window))
    {
        if (CWnd* wnd = CWnd::FromHandlePermanent(window); wnd && wnd->PreTranslateMessage(message))
            return true;
        if (window == top)
            return false;
    }
    // A message of a window outside the main window still gets the main window's accelerators.
    return m_pMainWnd && m_pMainWnd->m_hWnd && message->hwnd != top && m_pMainWnd->PreTranslateMessage(message);
}

LRESULT CWinApp::ProcessWndProcException(UINT message) noexcept
{
    try
    {
        throw;
    }
    catch (CException* exception)
    {
        exception->Delete();
    }
    catch (...)
    {
    }
    return message == WM_CREATE ? -1 : 0;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(docTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew()
{
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

bool CWinApp::SaveAllModified()
{
    return !m_pDocManager || m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(endSession);
}

