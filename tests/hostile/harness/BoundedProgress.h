#pragma once

#include "framework/errors/ArchiverException.h"
#include "framework/progress/ProgressManager.h"
#include "tests/hostile/harness/SampleArchives.h"

#include <algorithm>

// A user who knows the samples' password and cancels after half a megabyte. Thus data that merely compresses
// well does not count as a hang, while work that cannot be cancelled does.
class CBoundedProgress : public CProgressManager
{
public:
    // The message of the first failure; empty while there has been none.
    const std::string& GetFirstError() const { return m_firstError; }
    bool HasCancelled() const { return m_bytesLeft < 0; }

    // False when the action fails. Anything but one of our exceptions is no clean failure, and passes.
    bool Attempt(const auto& action)
    {
        try
        {
            action();
            return true;
        }
        catch (CTessaryException* error)
        {
            const CExceptionPtr owner(error);
            LogError(error);
            return false;
        }
    }

    void SetPosition(FileSize position) override { Advance(position - std::exchange(m_position, position)); }

    void Advance(FileSize bytes) override
    {
        m_bytesLeft -= std::max(bytes, kCostOfAStep);
        if (HasCancelled())
            ThrowCancelException();
    }

    void ReportError(CArchiverException* error, bool) override { LogError(error); }

    void LogError(CTessaryException* error) override
    {
        if (m_firstError.empty())
            m_firstError = error->IsCancel() ? "cancelled" : error->Describe().View();
    }

    bool ConfirmReplace(CTessaryFile*, CTessaryFile*) override { return true; }
    CString AskPassword(bool retry, CTessaryFile*) override { return retry ? "" : kSamplePassword; }

private:
    // Even of one that gets nowhere.
    static constexpr FileSize kCostOfAStep = 4096;

    FileSize m_bytesLeft = 512 * 1024;
    FileSize m_position = 0;
    std::string m_firstError;
};
