/*
 * Opens one archive at a time for the wizard and extracts it. Open finds the file, has its format
 * identified, gets a document for it from the host and then scans the top level; each step needs
 * the result of the one before. Whether the object counts as open rests on the document alone, and
 * the readme is an entry taken from it.
 */
#include "dialogs/wizard/WizardArchive.h"
#include "archive/ArchiverFile.h"
#include "archive/FormatRegistry.h"
#include "dialogs/wizard/WizardArchives.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/streams/IOStream.h"

CWizardArchive::~CWizardArchive()
{
    Close();
}

bool CWizardArchive::Open(const CString& path, CProgressManager* progress)
{
    // The old archive goes before the new path is looked up, so a failed Open leaves nothing open.
    Close();
    const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(path, '\\', false);
    if (!file)
        return false;
    const IdentifiedFormat found =
        IdentifyArchiveFormat(*file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress), progress);
    if (!found.format)
        return false;
    m_document = m_host.OpenDocument(path, found.format, found.offset, progress);
    if (!m_document)
        return false;
    // Set on success and left alone by Close, so after a failed Open it still names the last
    // archive that opened.
    m_path = path;
    FindReadmeAndSetup(progress);
    return true;
}

void CWizardArchive::FindReadmeAndSetup(CProgressManager* progress)
{
    m_readme = nullptr;
    m_setup = false;
    // Only the top level counts; of several readmes the last in the directory wins.
    for (const CRefPtr<CTessaryFile>& entry : m_document->GetRootFolder()->GetChildren(progress))
    {
        if (entry->IsDirectory())
            continue;
        const CString name = entry->GetName();
        if (IsReadmeName(name))
            m_readme = entry;
        if (name.CompareNoCase("setup.exe") == 0 || name.CompareNoCase("installer.exe") == 0)
            m_setup = true;
    }
}

void CWizardArchive::Close()
{
    m_readme = nullptr;
    m_setup = false;
    m_document.reset();
}

bool CWizardArchive::Extract(const CString& destination, CProgressManager* progress)
{
    const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(destination, '\\', true);
    if (!folder || !m_document)
        return false;
    m_document->ExtractAllTo(folder, progress);
    return true;
}
