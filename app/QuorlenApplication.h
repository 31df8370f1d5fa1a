#pragma once

#include "app/CommandLineInfo.h"
#include "dialogs/preferences/PreferencesHost.h"
#include "framework/files/CompressData.h"
#include "platform/Exception.h"
#include "platform/RefPtr.h"
#include "platform/app/win32/WinApp.h"
#include "platform/com/win32/ComModule.h"

#include <memory>
#include <optional>
#include <vector>

class CArcDocTemplate;
class CArchiverDocument;
class CDataBuffer;
class CDocManager;
struct CShellCommand;
class CCmdUI;
class CKelDocManager;
class CMainFrame;
class CMyRecentFileList;
class CProgressManager;
class CTessaryFile;
class CTsImageList;

// The application object: it brings the engine up in the right order, runs the mode that the command line
// asks for (the console, or the windows), and takes everything down again. It answers the commands that need no
// open archive and the shell's DDE commands, and is what the Preferences change in the running program.
class CQuorlenApplication : public CWinApp, public CPreferencesHost
{
public:
    static constexpr const char* kDdeApplication = "QUORLEN";
    static constexpr const char* kDdeTopic = "system";
    // The class library's causes of a file error.
    static constexpr int kFileNotFound = 2;

    CQuorlenApplication();
    ~CQuorlenApplication() override;

    CKelDocManager* GetKelDocManager() const;
    CMyRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }

    // Opens the archive, or activates its window when it is open already. Null when it could not be opened;
    // the reason has been shown. Without a progress manager one is made for the call.
    virtual CDocument* OpenDocumentFile(const CString& name, bool makeVisible, CProgressManager* progress);
    CDocument* OpenDocumentFile(const char* path) override { return OpenDocumentFile(CString(path), true, nullptr); }
    void AddToRecentFileList(const char* path) override;

    // Every DDE execute string: the document manager's open and print first, then the shell extension's.
    bool OnDDECommand(const CString& command);
    // "[addtoarchive(", "[extract(" and "[test("; 0 when the text is none of them.
    int OnShellDDECommand(const CString& command);
    // Every member of the folder, each where the user says.
    void ExtractAllAsking(CTessaryFile* folder, CProgressManager* progress);

    // Start-up's registry: the settings' keys and the name of the program's sound events.
    void SetRegistryRoots();
    // The windows' part of start-up, in order; each is false when the program is to end.
    // The commands with their images, which the bars and menus show; once.
    void RegisterCommands();
    bool CreateMainFrame();
    void AddDocumentTemplates();
    CArcDocTemplate* AddArchiveTemplate(UINT resourceId, const CRuntimeClass* documentClass,
                                        const CRuntimeClass* frameClass, const CRuntimeClass* viewClass,
                                        const CRuntimeClass* archiverClass, int index);
    void LoadRecentFileList(int count);
    CArcDocTemplate* GetTextTemplate() const { return m_textTemplate; }
    // The preferences' sample window's type; made at the first call.
    CArcDocTemplate* GetSampleTemplate();
    // A new text window with the text, each zero byte shown as '.'. Null when none could be made.
    CDocument* CreateTextWindow(const CString& title, const CDataBuffer& text);
    CDocument* ShowTextWindow(CTessaryFile* entry, const CDataBuffer& text);
    // 0 from the menu, always; 1 at a start without a file; 2 at a start with one. "ShowTips" decides the rest.
    void ShowTipOfTheDay(int mode);
    bool ProcessShellCommand(const CCommandLineInfo& info);

    // For the preferences (ApplicationPreferences.cpp): nothing without a document manager or main frame.
    const CDocManager* GetPreferencesDocManager() const override;
    void RegisterFileTypes(bool registering, bool openIsSafe) override;
    void RegisterShellHandlers(bool ignored, bool registering) override;
    void RedrawAllViews() override;
    void SetToolbarButtonSize(int size) override;
    std::unique_ptr<CNewDocumentSample> CreateNewDocumentSample() override;

    // The show state for the main window, and the one that a start for DDE keeps for the first command.
    int GetShowState() const { return m_showState; }
    void SetShowState(int state) { m_showState = state; }
    void TakePendingShowState();
    // Whether a person, not a DDE print, has the program; a print ends the program when nobody has.
    bool IsUserControlled() const { return m_userControl; }
    // An archive opened for the user (by the shell's DDE open) is the user's to close.
    void GiveUserControl() { m_userControl = true; }

    // The message for a file error of the class library; nothing for a user's cancel.
    static void ReportFileError(const CString& path, CException* exception, bool saving, UINT defaultId);

    LRESULT ProcessWndProcException(UINT message) noexcept override;

    // The File New commands of the types share one numbering: 5000 + the type's command index.
    static UINT NewTypeCommand(const CArcDocTemplate* docTemplate);
    void OnNewDocumentType(UINT id);
    void OnUpdateNewDocumentType(CCmdUI* cmdUI);

protected:
    bool InitInstance() override;
    int ExitInstance() override;
    int ProcessUnhandledException() noexcept override;

    void OnFileNew();
    void OnFileOpen();
    void OnCloseAll();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);
    void OnAppExit();
    void OnBatchExtract();
    void OnAppAbout();
    void OnPreferences();
    void OnTipOfTheDay();
    // The Find File window (ApplicationFind.cpp).
    void OnFind();
    // The help commands, from the index (57666) to the default help (57671), on the help file beside the
    // program (HelpCommands.cpp).
    static constexpr UINT kIdHelpFirst = 0xE142;
    static constexpr UINT kIdHelpLast = 0xE147;
    void OnHelpCommand(UINT id);
    // Chooses the printer of every later print (PrintSetupCommand.cpp).
    void OnFilePrintSetup();
    void OnWizard();

public:
    // Every member of the archive, with its folders; an archive that does not open is left out.
    void ExtractArchiveTo(const CString& archive, CTessaryFile* destination, CProgressManager* progress);

protected:

private:
    // False when the program is to end, as it does after registering or unregistering.
    bool StartComServer();
    bool StartWindows();
    bool IsConsoleMode() const;
    int ReadStartupShowState() const;
    // The archive that a shell command adds to, and how; chosen among the open ones.
    struct ShellAddTarget
    {
        CArchiverDocument* document;
        CCompressData options;
    };
    std::optional<ShellAddTarget> ChooseArchiveToAddTo(CWnd* owner, CArchiverDocument* preselect);
    void RunShellCommand(const CShellCommand& command, CArchiverDocument* document, const CCompressData* addOptions,
                         CProgressManager* progress);

    CComModule m_comModule;
    bool m_oleInitialized = false;
    bool m_comServerStarted = false;
    int m_exitCode = 0;
    bool m_consoleMode = false;

    std::unique_ptr<CMyRecentFileList> m_recentFiles;
    CRefPtr<CTsImageList> m_commandImages;
    // Owned by the document manager.
    CArcDocTemplate* m_textTemplate = nullptr;
    int m_showState = 1;
    // A start for DDE keeps the real show state here for the first command; -2 when there is none.
    int m_pendingShowState = -2;
    bool m_userControl = false;
    ATOM m_applicationAtom = 0;
    ATOM m_topicAtom = 0;
    // The items that the last update put into the File New submenu.
    std::vector<UINT> m_newMenuIds;
    std::unique_ptr<CArcDocTemplate> m_sampleTemplate;

    DECLARE_MESSAGE_MAP()
};

extern CQuorlenApplication g_application;
