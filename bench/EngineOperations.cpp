/*
 * Creates and extracts archives with the engine in this process, the way a user's copy between
 * folders would. A CEngineSession must exist around the calls, since it registers the formats and
 * sets up the temporary files that they rely on. CreateArchive copies a source into a new archive
 * object and then saves it, and ExtractArchive opens an archive and copies its children out.
 */
#include "bench/EngineOperations.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "framework/disk/DosFileSystem.h"
#include "framework/files/CompressData.h"
#include "framework/progress/ProgressManager.h"
#include "framework/temp/TempFileSystem.h"
#include "platform/os/posix/Paths.h"

#include <filesystem>

namespace
{

CRefPtr<CTessaryFile> FindFile(const std::string& path)
{
    // The path must exist, because canonical throws otherwise. So a folder to extract into has to
    // be made beforehand.
    return g_dosFileSystem.FindByPath(os::ToWindowsPath(std::filesystem::canonical(path)));
}

CCompressMethod* FindEncryption(const CArchiver& archive)
{
    for (CCompressMethod* method : *archive.GetCompressMethods())
    {
        if (method->GetKind() == MethodKind::Encryption)
            return method;
    }
    throw std::runtime_error("The format has no encryption");
}

class CPasswordProgress : public CProgressManager
{
public:
    explicit CPasswordProgress(const std::string& password) : m_password(password.c_str()) {}

    // A retry gets an empty string, not the same password again.
    CString AskPassword(bool retry, CTessaryFile*) override { return retry ? CString() : m_password; }

private:
    CString m_password;
};

} // namespace

CEngineSession::CEngineSession()
{
    // The user's settings must not count.
    setenv("QUORLEN32_REGISTRY", std::filesystem::absolute("registry").c_str(), true);
    CreateTempFileSystem(os::ToWindowsPath(std::filesystem::current_path()));
    RegisterArchiveFormats();
}

CEngineSession::~CEngineSession()
{
    // Goes back in the reverse order of the constructor.
    UnregisterArchiverClasses();
    DestroyTempFileSystem();
}

void CreateArchive(const ArchiveKind& kind, const std::string& source, const std::string& name)
{
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(kind.format);
    const CCompressData options(
        {.targetMethod = archive->FindCompressMethodByCode(kind.methodCode),
         .encryptionMethod = kind.password.empty() ? nullptr : FindEncryption(*archive),
         .addMode = true,
         .password = kind.password.c_str()});
    CPasswordProgress progress(kind.password);
    // This only fills the archive object; the file comes from SaveArchive below.
    FindFile(source)->CopyTo(archive, {}, &options, &progress);

    CDocumentOptionMap saveOptions;
    archive->SaveArchive(FindFile("."), name.c_str(), &progress, false, saveOptions);
}

void ExtractArchive(const ArchiveKind& kind, const std::string& archivePath, const std::string& folder)
{
    CPasswordProgress progress(kind.password);
    const CRefPtr<CArchiver> archive = OpenRecognizedArchive(FindFile(archivePath), &progress);
    if (!archive)
        throw std::runtime_error("Cannot open " + archivePath);

    const CCompressData options;
    // The children are copied one by one, so the folder receives the contents without a folder for
    // the archive itself.
    for (CTessaryFile* child : archive->GetChildren())
        child->CopyTo(FindFile(folder), {}, &options, &progress);
}
