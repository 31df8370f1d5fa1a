#pragma once

#include "app/progress/ProgressDialog.h"
#include "framework/progress/ProgressManager.h"

#include <bitset>
#include <memory>
#include <vector>

class CWnd;

// The progress manager of the windows: a progress window with Cancel, message boxes for errors, and dialogs for
// the questions. An interactive command makes one on its stack for one operation. Cancel, in the window or in
// a question, surfaces as CCancelException out of the call that noticed it.
class CGUIProgressManager : public CProgressManager
{
public:
    // Without the window nothing can be cancelled, but errors and questions still show.
    explicit CGUIProgressManager(bool showDialog = true, CWnd* owner = nullptr);
    ~CGUIProgressManager() override;

    CGUIProgressManager(const CGUIProgressManager&) = delete;
    CGUIProgressManager& operator=(const CGUIProgressManager&) = delete;

    void BeginTask(UINT messageId, const CString& argument) override;
    void EndTask() override;
    void SetTask(UINT messageId, const CString& argument) override;
    void SetTotal(FileSize units) override;
    void SetPosition(FileSize units) override;
    void Advance(FileSize units) override;

    void ReportError(CArchiverException* error, bool force) override;
    void LogError(CTessaryException* error) override;
    bool Succeeded() const override { return m_succeeded; }
    void ShowShellError(int result) override;

    bool ConfirmReplace(CTessaryFile* newFile, CTessaryFile* existing) override;
    bool SetReplaceAll(bool replaceAll) override;
    void SkipNextReplacePrompt() override { m_skipNextReplace = true; }
    bool ConfirmDelete(CTessaryFile* file, bool oneOfSeveral) override;
    bool ConfirmDeleteMultiple(int count) override;

    void FixFileName(CString& name) override;
    void AddExtractedFile(CTessaryFile* file) override;

    CRefPtr<CTessaryFile> ChooseFileDestination(CTessaryFile* source, CString& name) override;
    CRefPtr<CTessaryFile> ChooseFolderDestination(CTessaryFile* source) override;
    CString AskPassword(bool retry, CTessaryFile* file) override;
    CRefPtr<CTessaryFile> AskForPart(int part) override;
    void AskForDisk(int part) override;

    // Adds to the window's log, which appears with its first line.
    void AppendLog(const CString& text, bool endLine);
    // Shows the summary of the operation in the window and waits for OK.
    void ShowResult(const CString& text);
    void MarkFailed() { m_succeeded = false; }
    void PlayCompletionSound();

    // Null until something needed it.
    CProgressDialog* GetDialog() const { return m_dialog.get(); }
    const std::vector<CString>& GetExtractedFiles() const { return m_extractedFiles; }

    // How the answer of a replace question is taken: 6 yes, 3 yes to all, 7 no, 2 cancel.
    bool TakeReplaceAnswer(int answer);

private:
    struct Task
    {
        UINT messageId = 0;
        CString argument;
        FileSize total = 0;
        FileSize position = 0;
    };

    // Makes the window when it is to be shown and is not there yet.
    bool EnsureDialog();
    void ShowMessageOnce();
    void ShowBarRange();
    void ShowBarPosition();
    // Every third report lets the program breathe, and tells of a cancel.
    void CountReport();
    CRefPtr<CTessaryFile> ChooseDestination(CTessaryFile* source, CString& name, bool folder);
    CWnd* GetOwnerForQuestions() const;

    std::bitset<640> m_shownErrors;
    bool m_succeeded = true;
    Task m_task;
    std::vector<CString> m_extractedFiles;
    std::vector<Task> m_savedTasks;
    std::unique_ptr<CProgressDialog> m_dialog;
    bool m_messageShown = false;
    bool m_deleteAll = false;
    bool m_replaceAll = false;
    bool m_skipNextReplace = false;
    bool m_showDialog;
    DWORD m_startTime;
    CWnd* m_owner;
    bool m_started = false;
    bool m_rememberDestination = false;
    CRefPtr<CTessaryFile> m_destination;
    int m_pumpCounter = 0;
    // Totals beyond what the bar can count are shown in larger units.
    int m_barShift = 0;
};
