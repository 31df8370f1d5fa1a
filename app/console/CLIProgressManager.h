#pragma once

#include "framework/errors/TessaryException.h"
#include "framework/progress/ProgressManager.h"

// The console's progress manager: a line for each task and each error, and no questions. Nothing is ever
// replaced or deleted.
class CCLIProgressManager : public CProgressManager
{
public:
    void BeginTask(UINT messageId, const CString& argument) override;
    void EndTask() override { m_tasks.pop_back(); }
    void SetTotal(FileSize units) override;

    void ReportError(CArchiverException* error, bool force) override;
    void LogError(CTessaryException* error) override { Fail(error->Describe()); }
    bool Succeeded() const override { return !m_failed; }

    bool ConfirmDelete(CTessaryFile*, bool) override { return false; }
    bool ConfirmDeleteMultiple(int) override { return false; }

    void OnUnsafeName(const CString& name, const CString& safeName) override;

    // Prints the message; the command goes on, but no longer succeeds.
    void Fail(const CString& message);

    // Runs the action on one item, whose failure must not keep the others from being processed.
    template <class Action>
    void Attempt(const CString& itemName, Action&& action)
    {
        try
        {
            action();
        }
        catch (...)
        {
            Fail(itemName + ": " + TakeCurrentExceptionText());
        }
    }

private:
    struct Task
    {
        UINT messageId;
        CString argument;
    };

    std::vector<Task> m_tasks;
    bool m_failed = false;
};
