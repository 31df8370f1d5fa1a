/*
 * Copies items for the console on top of CTreeCopier. CopyItem runs each copy inside the progress
 * manager's Attempt, so a failure is printed and the next item still gets its turn. Each copy made
 * is entered in m_sources, by which ConfirmReplace tells a file from before this run from one
 * written during it.
 */
#include "app/console/ConsoleCopier.h"

#include "app/console/ConsoleOutput.h"
#include "framework/errors/TessaryFileException.h"
#include "resources/strings/console.h"

namespace
{

CString GetLowerCasePath(const CTessaryFile* file)
{
    CString path = file->GetPath('\\');
    path.MakeLower();
    return path;
}

} // namespace

CConsoleCopier::CConsoleCopier(const CCompressData& options, CCLIProgressManager& progress,
                               CTessaryFile* archiveFile)
    : CTreeCopier(options, progress, false), m_console(progress), m_archiveFile(archiveFile)
{
}

void CConsoleCopier::CopyItem(CTessaryFile* source, CTessaryFile* destination)
{
    const CString path = source->GetPath('\\');
    // Keeps the archive from being added to itself when a pattern such as "*" also matches it.
    if (m_archiveFile && source->IsSameFile(m_archiveFile))
        return PrintMessage(IDS_CONSOLE_ARCHIVE_SKIPPED, path);

    m_console.Attempt(path, [&] {
        RunInTurn([&] {
            if (const CRefPtr<CTessaryFile> copy = Copy(source, destination, {}))
                m_sources.emplace(GetLowerCasePath(copy), source);
        });
    });
}

void CConsoleCopier::FinishInTurn(CTessaryFile* source, const std::function<void()>& finish)
{
    m_console.Attempt(source->GetPath('\\'), finish);
}

void CConsoleCopier::PrintMessage(UINT messageId, const CString& argument)
{
    FinishHandedOver();
    ConsolePrintMessage(messageId, argument);
}

void CConsoleCopier::CopyChild(CTessaryFile* child, CTessaryFile* target)
{
    if (IsLeftOut(child))
        PrintMessage(IDS_CONSOLE_SUBFOLDER_SKIPPED, child->GetPath('\\'));
    else
        CopyItem(child, target);
}

bool CConsoleCopier::ConfirmReplace(CTessaryFile* source, CTessaryFile* existing)
{
    if (source->IsDirectory() && existing->IsDirectory())
        return true;

    // Keeping a file that was there before is what the user expects. Anything else in the way, such as
    // another member whose name differs only in case, means that this item's data does not arrive.
    const auto earlier = m_sources.find(GetLowerCasePath(existing));
    // With members "A.txt" and "a.txt", the second finds the first one's entry under the same
    // lower-case path, and their sources differ.
    const bool takenByAnother = earlier != m_sources.end() && !earlier->second->IsSameFile(source);
    if (takenByAnother || source->IsDirectory() || existing->IsDirectory())
        ThrowFileException(os::kErrorAlreadyExists, existing);

    // Only a message, without Fail, so keeping the older file does not spoil the exit code.
    PrintMessage(IDS_CONSOLE_NOT_REPLACED, source->GetPath('\\'));
    return false;
}
