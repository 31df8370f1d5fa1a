#pragma once

#include "framework/files/TessaryFile.h"

class CArchiverException;
class CTessaryException;

// How a long operation reports its progress and asks the user. The command that starts the operation owns one
// and passes it down. This base is a complete, silent implementation. One that lets the user cancel throws
// CCancelException from an amount or a question.
class CProgressManager : public CObject
{
public:
    // Tasks nest. A task's message is a string of the string tables with "%1" for the argument.
    virtual void BeginTask(UINT /*messageId*/, const CString& /*argument*/) {}
    virtual void EndTask() {}
    virtual void SetTask(UINT /*messageId*/, const CString& /*argument*/) {}

    virtual void SetTotal(FileSize /*units*/) {}
    virtual void SetPosition(FileSize /*units*/) {}
    virtual void Advance(FileSize /*units*/) {}

    // Shows the error, unless its code was shown before and force is false. The caller keeps the exception.
    virtual void ReportError(CArchiverException* /*error*/, bool /*force*/) {}
    virtual void LogError(CTessaryException* /*error*/) {}
    virtual bool Succeeded() const { return false; }
    virtual void ShowShellError(int /*result*/) {}

    virtual bool ConfirmReplace(CTessaryFile* /*newFile*/, CTessaryFile* /*existing*/) { return false; }
    // Returns the previous setting.
    virtual bool SetReplaceAll(bool /*replaceAll*/) { return false; }
    virtual void SkipNextReplacePrompt() {}
    virtual bool ConfirmDelete(CTessaryFile* /*file*/, bool /*oneOfSeveral*/) { return true; }
    virtual bool ConfirmDeleteMultiple(int /*count*/) { return true; }

    virtual void FixFileName(CString& /*name*/) {}
    // An item is stored under another name than its own, which would not have been safe.
    virtual void OnUnsafeName(const CString& /*name*/, const CString& /*safeName*/) {}
    virtual void AddExtractedFile(CTessaryFile* /*file*/) {}

    // Null skips the item.
    virtual CRefPtr<CTessaryFile> ChooseFileDestination(CTessaryFile* /*source*/, CString& /*name*/)
    {
        return {};
    }
    virtual CRefPtr<CTessaryFile> ChooseFolderDestination(CTessaryFile* /*source*/) { return {}; }

    // Empty when there is nobody to ask.
    virtual CString AskPassword(bool /*retry*/, CTessaryFile* /*file*/) { return {}; }

    // Parts count from 1.
    virtual CRefPtr<CTessaryFile> AskForPart(int /*part*/) { return {}; }
    virtual void AskForDisk(int /*part*/) {}
};

// A task that ends with the scope, also when an exception ends that.
class CProgressTask
{
public:
    CProgressTask(CProgressManager* progress, UINT messageId, const CString& argument) : m_progress(progress)
    {
        m_progress->BeginTask(messageId, argument);
    }

    CProgressTask(const CProgressTask&) = delete;
    CProgressTask& operator=(const CProgressTask&) = delete;
    ~CProgressTask() { m_progress->EndTask(); }

private:
    CProgressManager* m_progress;
};
