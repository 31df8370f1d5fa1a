/*
 * Turns progress events into console lines and remembers failure: BeginTask only stacks a message,
 * SetTotal prints it, and errors end in Fail, whose mark is never cleared.
 */
#include "app/console/CLIProgressManager.h"

#include "app/console/ConsoleOutput.h"
#include "framework/errors/ArchiverException.h"
#include "resources/strings/console.h"

void CCLIProgressManager::BeginTask(UINT messageId, const CString& argument)
{
    m_tasks.push_back({messageId, argument});
}

void CCLIProgressManager::SetTotal(FileSize)
{
    // Outside a task nothing is printed; a second total within one repeats its line.
    if (!m_tasks.empty())
        ConsolePrintMessage(m_tasks.back().messageId, m_tasks.back().argument);
}

void CCLIProgressManager::ReportError(CArchiverException* error, bool)
{
    LogError(error);
}

void CCLIProgressManager::OnUnsafeName(const CString& name, const CString& safeName)
{
    ConsolePrintMessage(IDS_CONSOLE_RENAMED, name, safeName);
}

void CCLIProgressManager::Fail(const CString& message)
{
    m_failed = true;
    ConsolePrintLine(message);
}
