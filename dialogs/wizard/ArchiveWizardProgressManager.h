#pragma once

#include "framework/progress/ProgressManager.h"

#include <vector>

class CWnd;

// The extract wizard shows progress inside its destination page: a status text above a bar, no window of its
// own. Questions still come as dialogs, a password included, so that an encrypted archive can be extracted.
class CArchiveWizardProgressManager : public CProgressManager
{
public:
    static constexpr int kBarRange = 30000;

    CArchiveWizardProgressManager(CWnd* status, CWnd* bar);

    // Where the bar stands for a position of a total. Sizes of files go far beyond what 32 bits can multiply,
    // and an empty total is a finished one, not a division.
    static int BarPosition(FileSize position, FileSize total);

    void BeginTask(UINT messageId, const CString& argument) override;
    void EndTask() override;
    void SetTotal(FileSize units) override;
    void SetPosition(FileSize units) override;

    bool Succeeded() const override { return m_succeeded; }
    bool ConfirmReplace(CTessaryFile* newFile, CTessaryFile* existing) override;
    bool SetReplaceAll(bool replaceAll) override;
    bool ConfirmDelete(CTessaryFile*, bool) override { return false; }
    bool ConfirmDeleteMultiple(int) override { return false; }
    CString AskPassword(bool retry, CTessaryFile* file) override;
    CRefPtr<CTessaryFile> AskForPart(int part) override;
    void AskForDisk(int part) override;

    // 6 yes, 3 yes to all, 7 no, 2 cancel.
    bool TakeReplaceAnswer(int answer);

private:
    struct Task
    {
        FileSize total = 0;
        FileSize position = 0;
        CString argument;
        UINT messageId = 0;
    };

    void ShowMessage();
    void ShowPosition();
    CWnd* Owner() const;

    bool m_succeeded = true;
    Task m_task;
    std::vector<Task> m_savedTasks;
    bool m_messageShown = false;
    bool m_replaceAll = false;
    CWnd* m_status;
    CWnd* m_bar;
};
