#include "archive/ArchiverFile.h"

#include "archive/ArchiveChangeList.h"
#include "archive/Archiver.h"
#include "archive/ArchiverDirectoryIterator.h"
#include "archive/EntryIcons.h"
#include "archive/ShortNameMaker.h"
#include "framework/errors/ArchiverException.h"
#include "framework/errors/TessaryFileException.h"
#include "framework/files/SafeNames.h"
#include "framework/icons/IconCache.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/paths/PathFunctions.h"

IMPLEMENT_DYNAMIC(CArchiverFile, CTessaryFile)

namespace
{

constexpr const char* kPasswordOption = "Password";

std::optional<int> GetDefaultIntOption(const CString& name)
{
    constexpr int kUnknownMacCode = 0x3F3F3F3F; // "????"
    if (name == "MacFileType" || name == "MacFileCreator")
        return kUnknownMacCode;
    return name == "MacFinderFlags" ? std::optional(0) : std::nullopt;
}

} // namespace

CArchiverFile::CArchiverFile(const CString& name, bool folder, CArchiver& archive)
    : m_archive(archive.m_archive), m_name(name), m_isFolder(folder)
{
}

CArchiverFile::CArchiverFile(CArchiver* archive)
    : m_archive(std::make_shared<CArchiver*>(archive)), m_isFolder(true)
{
}

CArchiverFile::~CArchiverFile()
{
    if (*m_archive)
        (*m_archive)->RemovePassword(GetPassword());
    for (CArchiverFile* child : m_children.GetAll())
        child->m_parent = nullptr;
}

CArchiver& CArchiverFile::GetArchive() const
{
    if (!*m_archive)
        ThrowFileExceptionForName(os::kErrorFileNotFound, m_name);
    return **m_archive;
}

bool CArchiverFile::IsArchiveRoot() const
{
    return *m_archive == this;
}

CArchiverFile& CArchiverFile::Contents()
{
    return m_subarchive ? *m_subarchive : *this;
}

const CArchiverFile& CArchiverFile::Contents() const
{
    return m_subarchive ? *m_subarchive : *this;
}

CString CArchiverFile::GetShortName() const
{
    return m_parent && !IsArchiveRoot() ? m_parent->m_children.GetShortName(m_name)
                                        : MakeLoneShortName(m_name);
}

CString CArchiverFile::GetTitle() const
{
    return CFileSystemPath(m_name).GetTitle();
}

CString CArchiverFile::GetExtension() const
{
    return CFileSystemPath(m_name).GetExtension();
}

CString CArchiverFile::GetPath(char separator) const
{
    if (IsArchiveRoot())
        return {};
    return m_parent && !m_parent->IsArchiveRoot() ? m_parent->GetPath(separator) + separator + m_name
                                                  : m_name;
}

CString CArchiverFile::GetFullPath() const
{
    if (!IsArchiveRoot())
        return GetArchive().GetFullPath() + '\\' + GetPath('\\');
    if (m_parent)
        return m_parent->GetFullPath();
    const CRefPtr<CTessaryFile> file = GetArchive().GetArchiveFile();
    return file ? file->GetPath('\\') : m_name;
}

std::unique_ptr<CFileSystemPath> CArchiverFile::CreatePathObject() const
{
    return std::make_unique<CFileSystemPath>(GetPath('\\'));
}

void CArchiverFile::Rename(const CString& name)
{
    CString newName = name;
    if (m_parent && !IsArchiveRoot())
    {
        newName = m_parent->MakeSafeChildName(name);
        if (m_parent->HasChildNamed(newName))
            ThrowArchiverException(ArchiveError::NameExists, this);
        m_parent->m_children.Rename(m_name, newName);
    }
    m_name = newName;
    if (m_temporaryCopy)
        IgnoreErrors([&] { m_temporaryCopy->Rename(m_temporaryCopy->MakeSafeChildName(newName)); });
    if (m_subarchive)
        m_subarchive->Rename(newName);

    NotifyChangeLists(this, ChangeCode::Renamed);
    if (IsInTree())
        GetArchive().OnFileChanged(this);
}

CRefPtr<CFileSystem> CArchiverFile::GetFileSystem() const
{
    return *Contents().m_archive;
}

std::unique_ptr<CDirectoryIterator> CArchiverFile::CreateIterator()
{
    return std::make_unique<CArchiverDirectoryIterator>(GetEntries());
}

CString CArchiverFile::MakeSafeChildName(const CString& name) const
{
    return MakeSafeEntryName(name, IsFileSystemRoot());
}

void CArchiverFile::CheckRoomFor(bool folder) const
{
    const CArchiver& archive = GetArchive();
    if (!m_isFolder)
        ThrowArchiverException(ArchiveError::FileInsideFile, this);
    const CountLimits limits = archive.GetRoomLimits();
    if (folder && archive.GetDirectoryCount() >= limits.folders)
        ThrowArchiverException(ArchiveError::TooManyDirectories);
    if (!folder && archive.GetFileCount() >= limits.files)
        ThrowArchiverException(ArchiveError::TooManyFiles);
}

CRefPtr<CTessaryFile> CArchiverFile::CreateChild(const CString& name, UINT attributes, IfExists ifExists)
{
    if (m_subarchive)
        return m_subarchive->CreateChild(name, attributes, ifExists);

    CArchiver& archive = GetArchive();
    const CString childName = MakeSafeChildName(name);
    if (const CRefPtr<CArchiverFile> existing = FindEntry(childName))
    {
        if (ifExists == IfExists::Fail || (ifExists == IfExists::Truncate && existing->IsDirectory()))
            ThrowFileException(os::kErrorAlreadyExists, existing);
        if (ifExists == IfExists::Truncate)
            existing->CommitReplace(existing->BeginReplace());
        return existing;
    }

    const bool folder = attributes & kAttrDirectory;
    CheckRoomFor(folder);
    const CRefPtr<CArchiverFile> child = archive.CreateEntry(childName, folder);
    child->SetAttributes(attributes, kAttrAll);
    AddChild(child);
    archive.IncrementCount(folder);
    NotifyChangeLists(child, ChangeCode::Created);
    archive.OnFileAdded(child);
    return child;
}

void CArchiverFile::AddChild(CTessaryFile* child)
{
    CArchiverFile& entry = dynamic_cast<CArchiverFile&>(*child);
    Contents().m_children.Add(&entry);
    entry.m_parent = &Contents();
}

void CArchiverFile::RemoveChild(CTessaryFile* child)
{
    const CRefPtr<CArchiverFile> entry = FindEntry(child->GetName());
    if (entry.Get() != child)
        return;
    entry->m_parent = nullptr;
    Contents().m_children.Remove(entry->m_name);
}

void CArchiverFile::Delete()
{
    const CRefPtr<CArchiverFile> keepAlive = this;
    if (m_subarchive)
        CloseSubarchive(false, nullptr);
    // A copy that a viewer holds open stays for now, and goes with the archive's temporary folder.
    DiscardTemporaryItem(m_temporaryCopy, nullptr);
    if (!m_parent || IsArchiveRoot())
    {
        DeleteContents();
        return;
    }
    NotifyChangeLists(this, ChangeCode::Deleted);
    CTessaryFile::Delete();
    GetArchive().DecrementCount(m_isFolder);
}

void CArchiverFile::MoveWithinFileSystem(CTessaryFile* destination, const CCompressData* options,
                                         CProgressManager* progress)
{
    CArchiverFile& folder = dynamic_cast<CArchiverFile&>(*destination).Contents();
    if (!folder.m_isFolder)
        ThrowArchiverException(ArchiveError::FileInsideFile, destination);
    if (folder.HasChildNamed(m_name))
        ThrowArchiverException(ArchiveError::NameExists, this);

    // A copy that cannot follow, because it is in use, is still good where it is.
    if (m_temporaryCopy)
        IgnoreErrors([&] {
            m_temporaryCopy->MoveWithinFileSystem(folder.GetTemporaryCopy(false, false, progress), options,
                                                  progress);
        });
    CTessaryFile::MoveWithinFileSystem(destination, options, progress);
}

CRefPtr<CFSChangeList> CArchiverFile::CreateChangeList()
{
    return MakeRef<CArchiveChangeList>(this);
}

void CArchiverFile::NotifyChangeLists(CTessaryFile* file, ChangeCode code)
{
    for (CArchiveChangeList* list : m_changeLists)
        list->AddChange(file, code);
}

CString CArchiverFile::GetPassword() const
{
    return m_options.GetString(kPasswordOption);
}

void CArchiverFile::SetPassword(const CString& password)
{
    CArchiver& archive = GetArchive();
    archive.RemovePassword(GetPassword());
    m_options.SetString(kPasswordOption, password);
    archive.AddPassword(password);

    if (m_subarchive)
        m_subarchive->CArchiverFile::SetPassword(password);
    for (CArchiverFile* child : m_children.GetAll())
        child->SetPassword(password);
}

std::vector<CString> CArchiverFile::GetArchivePasswords() const
{
    std::vector<CString> passwords;
    for (CPasswordIterator iterator = GetArchive().CreatePasswordIterator(); iterator.Next();)
        passwords.push_back(iterator.GetCurrent());
    return passwords;
}

std::unique_ptr<CCRCBase> CArchiverFile::CreateArchiveChecksum() const
{
    return GetArchive().CreateChecksumFilter();
}

void CArchiverFile::SetComment(const CString& comment)
{
    if (m_subarchive)
        return m_subarchive->SetComment(comment);

    CArchiver& archive = GetArchive();
    const int limit = IsArchiveRoot() ? archive.GetMaxArchiveCommentLength()
                      : m_isFolder    ? archive.GetMaxDirectoryCommentLength()
                                      : archive.GetMaxFileCommentLength();
    const bool splitsCharacter = limit < comment.GetLength() && IsAfterLeadByte(comment, limit);
    m_comment = comment.Left(splitsCharacter ? limit - 1 : limit);
    m_detailsChanged = true;
    if (IsInTree())
        archive.OnFileCommentChanged(this);
}

UINT CArchiverFile::GetAttributes() const
{
    return m_attributes | (m_data.encryption ? kAttrEncrypted : 0) | (IsDirectory() ? kAttrDirectory : 0) |
           (IsArchiveRoot() ? kAttrArchiveRoot : 0);
}

void CArchiverFile::SetAttributes(UINT attributes, UINT mask)
{
    mask &= kAttrDos | kAttrEntryFlag;
    m_attributes = (m_attributes & ~mask) | (attributes & mask);
    if (IsInTree())
        GetArchive().OnFileAttributesChanged(this);
}

void CArchiverFile::SetAccount(Account& account, const Account& value)
{
    account = value;
    m_detailsChanged = true;
}

FileTypeInfo CArchiverFile::GetTypeInfo(int iconSize) const
{
    return m_subarchive ? m_subarchive->GetTypeInfo(iconSize) : CTessaryFile::GetTypeInfo(iconSize);
}

IconLocation CArchiverFile::GetIconLocation(bool open) const
{
    if (m_subarchive)
        return m_subarchive->GetIconLocation(open);
    return m_isFolder ? GetProgramIconLocation(m_name, open ? IDI_OPEN_FOLDER : IDI_FOLDER)
                      : GetFileIconLocation(m_name);
}

bool CArchiverFile::HasOption(const CString& name, bool includeDefaults) const
{
    return m_options.HasOption(name) || (includeDefaults && GetDefaultIntOption(name));
}

int CArchiverFile::GetIntOption(const CString& name) const
{
    return m_options.HasOption(name) ? m_options.GetInt(name) : GetDefaultIntOption(name).value_or(0);
}
