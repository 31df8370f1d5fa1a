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
    if (m_archiveFile && source->IsSameFile(m_archiveFile))
        return ConsolePrintMessage(IDS_CONSOLE_ARCHIVE_SKIPPED, path);

    m_console.Attempt(path, [&] {
        if (const CRefPtr<CTessaryFile> copy = Copy(source, destination, {}))
            m_sources.emplace(GetLowerCasePath(copy), source);
    });
}

void CConsoleCopier::CopyChild(CTessaryFile* child, CTessaryFile* target)
{
    if (IsLeftOut(child))
        ConsolePrintMessage(IDS_CONSOLE_SUBFOLDER_SKIPPED, child->GetPath('\\'));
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
    const bool takenByAnother = earlier != m_sources.end() && !earlier->second->IsSameFile(source);
    if (takenByAnother || source->IsDirectory() || existing->IsDirectory())
        ThrowFileException(os::kErrorAlreadyExists, existing);

    ConsolePrintMessage(IDS_CONSOLE_NOT_REPLACED, source->GetPath('\\'));
    return false;
}
