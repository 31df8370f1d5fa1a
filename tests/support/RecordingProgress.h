/*
 * Stands in for the user in tests: it answers questions from its fields and keeps what it hears in
 * lists that a test can check afterwards.
 */
#pragma once

#include "framework/errors/TessaryException.h"
#include "framework/progress/ProgressManager.h"

#include <functional>

// A progress manager with set answers that notes what it was told and asked.
class CRecordingProgress : public CProgressManager
{
public:
    bool replaces = true;
    // Called with every position, for example to cancel.
    std::function<void(FileSize)> onPosition = [](FileSize) {};

    std::vector<std::string> tasks;
    // Back at 0 once each task begun has been ended.
    int openTasks = 0;
    std::vector<std::string> replaceQuestions;
    // As "name -> safe name".
    std::vector<std::string> renamed;
    std::vector<std::string> errors;

    void CancelAt(FileSize position)
    {
        // Holds the position by value, as the function outlives this call. Positions may jump, so
        // it compares with >=: with 1000 set and reports of 512 and 1024, the second cancels.
        onPosition = [position](FileSize reached) {
            if (reached >= position)
                ThrowCancelException();
        };
    }

    void BeginTask(UINT messageId, const CString& argument) override
    {
        tasks.emplace_back(FormatResourceString(messageId, argument).View());
        ++openTasks;
    }

    void EndTask() override { --openTasks; }
    void SetPosition(FileSize units) override { onPosition(units); }
    // Returns the former setting, so that a caller can put it back.
    bool SetReplaceAll(bool replaceAll) override { return std::exchange(m_replaceAll, replaceAll); }

    bool ConfirmReplace(CTessaryFile*, CTessaryFile* existing) override
    {
        // Replacing all asks nothing, so just the questions a user would have to answer are noted.
        if (!m_replaceAll)
            replaceQuestions.emplace_back(existing->GetName().View());
        return m_replaceAll || replaces;
    }

    void LogError(CTessaryException* error) override { errors.emplace_back(error->Describe().View()); }

    void OnUnsafeName(const CString& name, const CString& safeName) override
    {
        renamed.emplace_back((name + " -> " + safeName).View());
    }

private:
    bool m_replaceAll = false;
};
