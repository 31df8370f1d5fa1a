#include "platform/app/win32/WinApp.h"

#include "platform/Exception.h"
#include "platform/os/Registry.h"
#include "platform/os/win32/Win32.h"
#include "platform/window/win32/DocManager.h"
#include "platform/window/win32/Menu.h"
#include "platform/window/win32/Wnd.h"

#include <cstdlib>
#include <cstring>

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
            return m_quitCode;
        idleCount = 0;
    }
}

bool CWinApp::PumpMessage()
{
    MSG message{};
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0)
    {
        m_quitCode = got == 0 ? static_cast<int>(message.wParam) : -1;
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
    return m_pMainWnd && m_pMainWnd->m_hWnd && message->hwnd != top &&
           m_pMainWnd->PreTranslateMessage(message);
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

CString CWinApp::GetProfileKey(const char* section) const
{
    CString profile = m_profileName;
    if (profile.IsEmpty())
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, sizeof path);
        profile = path;
        profile = profile.Mid(profile.ReverseFind('\\') + 1);
        if (const int dot = profile.ReverseFind('.'); dot > 0)
            profile = profile.Left(dot);
    }
    CString key = "Software\\";
    if (!m_registryKey.IsEmpty())
        key += m_registryKey + "\\";
    return key + profile + "\\" + section;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultText) const
{
    os::KeyHandle key;
    os::RegistryValue value;
    if (os::OpenKey(os::kCurrentUser, GetProfileKey(section), false, key) != 0 ||
        os::QueryValue(key.get(), entry, value) != 0 || value.type != os::ValueType::String)
        return CString(defaultText);
    return CString(value.bytes.c_str());
}

bool CWinApp::WriteProfileString(const char* section, const char* entry, const char* text)
{
    os::KeyHandle key;
    if (os::OpenKey(os::kCurrentUser, GetProfileKey(section), text != nullptr, key) != 0)
        return text == nullptr;
    if (!text)
        return os::DeleteValue(key.get(), entry) == 0;
    os::RegistryValue value{os::ValueType::String, std::string(text) + '\0'};
    return os::SetValue(key.get(), entry, value) == 0;
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    os::KeyHandle key;
    os::RegistryValue value;
    if (os::OpenKey(os::kCurrentUser, GetProfileKey(section), false, key) != 0 ||
        os::QueryValue(key.get(), entry, value) != 0)
        return defaultValue;
    if (value.type == os::ValueType::Dword && value.bytes.size() >= 4)
    {
        std::uint32_t number = 0;
        std::memcpy(&number, value.bytes.data(), 4);
        return static_cast<int>(number);
    }
    return value.type == os::ValueType::String ? std::atoi(value.bytes.c_str()) : defaultValue;
}

int CWinApp::ExitInstance()
{
    // Only a number a preview chose is kept: none leaves the stored one (or its absence) as it was.
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
    return m_quitCode;
}

bool CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    os::KeyHandle key;
    if (os::OpenKey(os::kCurrentUser, GetProfileKey(section), true, key) != 0)
        return false;
    const auto number = static_cast<std::uint32_t>(value);
    os::RegistryValue data{os::ValueType::Dword, std::string(reinterpret_cast<const char*>(&number), 4)};
    return os::SetValue(key.get(), entry, data) == 0;
}
