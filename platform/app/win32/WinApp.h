#pragma once

#include "platform/String.h"
#include "platform/window/win32/CmdTarget.h"

#include <memory>
#include <vector>

class CDocManager;
class CDocTemplate;
class CDocument;
class CWnd;

// The base of a program's one application object, which WinMain hands the process to. It runs the message
// loop, gives its time to OnIdle when the queue is empty, and takes the commands that no window takes.
class CWinApp : public CCmdTarget
{
public:
    CWinApp();
    ~CWinApp() override;

    // Starts up, runs the message loop and shuts down. Returns the exit code and lets no exception out.
    int RunMain(HINSTANCE instance) noexcept;

    HINSTANCE GetInstance() const { return m_instance; }
    // The command line split by the C library's rules, beginning with the program's name.
    const std::vector<CString>& GetArguments() const { return m_arguments; }

    // The maker's key below "Software", in which the class library keeps what it remembers.
    void SetRegistryKey(UINT stringId) { m_registryKey.LoadString(stringId); }
    void SetRegistryKey(const char* key) { m_registryKey = key; }
    const CString& GetRegistryKey() const { return m_registryKey; }

    // Values of the current user's "Software\KEY\PROFILE\SECTION", PROFILE being the program's file title
    // unless it is set.
    void SetProfileName(const char* name) { m_profileName = name; }
    CString GetProfileKey(const char* section) const;
    CString GetProfileString(const char* section, const char* entry, const char* defaultText = "") const;
    // A null text removes the value.
    bool WriteProfileString(const char* section, const char* entry, const char* text);
    int GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    bool WriteProfileInt(const char* section, const char* entry, int value);

    // Handles one message of the queue, waiting for it. False once WM_QUIT came.
    bool PumpMessage();
    // Work for an empty queue: `count` is how often it was called since the last message. True asks for
    // more calls; false waits for the next message.
    virtual bool OnIdle(long count);
    // Offers a message to the windows from its own up to the main window, before it is dispatched.
    virtual bool PreTranslateMessage(MSG* message);
    // Called from the handler of an exception that a window procedure caught, while it is being handled.
    // Returns the result of the message; the base deletes the exception and reports nothing.
    virtual LRESULT ProcessWndProcException(UINT message) noexcept;

    void AddDocTemplate(CDocTemplate* docTemplate);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }
    virtual CDocument* OpenDocumentFile(const char* path);
    void OnFileNew();
    bool SaveAllModified();
    // A file the user opened or saved, for the recent-file list of a program that keeps one.
    virtual void AddToRecentFileList(const char* /*path*/) {}
    void CloseAllDocuments(bool endSession);

    CWnd* m_pMainWnd = nullptr;
    // The pages a print preview shows at once when its view does not say (0: one); kept in "Settings".
    UINT m_nNumPreviewPages = 0;

protected:
    // False ends the program without a message loop.
    virtual bool InitInstance() = 0;
    // Also runs after a start-up that failed. Saves the number of preview pages.
    virtual int ExitInstance();
    // Called from the handler of an exception that ended one of the steps. Returns the exit code.
    virtual int ProcessUnhandledException() noexcept = 0;
    // The message loop with its idle time; returns WM_QUIT's code.
    virtual int Run();

    std::unique_ptr<CDocManager> m_pDocManager;

private:
    HINSTANCE m_instance = nullptr;
    std::vector<CString> m_arguments;
    CString m_registryKey;
    CString m_profileName;
    int m_quitCode = 0;
};

// The one application object, or null outside its life.
CWinApp* AfxGetApp();
