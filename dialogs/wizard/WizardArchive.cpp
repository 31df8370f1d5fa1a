#include "dialogs/wizard/WizardArchive.h"
#include "app/documents/ArchiverDocument.h"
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
    Close();
    const CRefPtr<CTessaryFile> file = g_dosFileSystem.FindByPath(path, '\\', false);
    if (!file)
        return false;
    const IdentifiedFormat found =
        IdentifyArchiveFormat(*file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress), progress);
    if (!found.format)
        return false;
    auto* document = static_cast<CArchiverDocument*>(RUNTIME_CLASS(CArchiverDocument)->CreateObject());
    document->m_bAutoDelete = false;
    const CRefPtr<CArchiver> archiver = CreateObjectAs<CArchiver>(found.format);
    document->SetArchiver(archiver);
    archiver->SetDocument(document);
    bool opened = false;
    try
    {
        opened = document->OpenArchive(path, found.offset, progress);
    }
    catch (...)
    {
        delete document;
        throw;
    }
    if (!opened)
    {
        delete document;
        return false;
    }
    m_document = document;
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
    delete m_document;
    m_document = nullptr;
}

bool CWizardArchive::Extract(const CString& destination, CProgressManager* progress)
{
    const CRefPtr<CTessaryFile> folder = g_dosFileSystem.FindByPath(destination, '\\', true);
    if (!folder || !m_document)
        return false;
    m_document->ExtractAllTo(m_document->GetRootFolder(), folder, progress);
    return true;
}
