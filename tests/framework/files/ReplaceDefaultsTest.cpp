/*
 * Checks what the base file class does about replacing and renaming when a kind of file offers no
 * support of its own. A minimal folder and file pair, kept in memory, leaves those defaults in
 * place, and a file created directly in a temporary store covers the case without a folder. In
 * both cases the calls must fail with a generic file error and leave names and contents of the
 * folder as they were.
 */
#include "framework/errors/TessaryFileException.h"
#include "framework/temp/TempFileSystem.h"
#include "tests/support/Failures.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

class CPlainFolder;

// A kind of file that knows its folder and can be deleted, but overrides nothing about names.
class CPlainFile : public CTessaryFile
{
public:
    CPlainFile(CPlainFolder* folder, const CString& name) : m_folder(folder), m_name(name) {}

    CString GetName() const override { return m_name; }
    CRefPtr<CTessaryFile> GetParent() const override;
    void Delete() override;

private:
    // A plain pointer, because the folder already holds a counted reference to the file and one
    // back would keep both alive for good. The folder must outlive the calls that use it.
    CPlainFolder* m_folder;
    CString m_name;
};

// Holds its files by name in a map that the test can inspect, so a lost or additional file shows
// in its size.
class CPlainFolder : public CTessaryFile
{
public:
    CRefPtr<CTessaryFile> FindChild(const CString& name) override
    {
        const auto found = m_children.find(name.GetString());
        return found == m_children.end() ? nullptr : found->second;
    }
    CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT, IfExists) override
    {
        // Without this check the assignment below would silently put a new file in place of the
        // existing one.
        if (FindChild(name))
            ThrowFileExceptionForName(os::kErrorAlreadyExists, name);
        // The map and the caller share one object, which lets the test compare pointers later.
        return m_children[name.GetString()] = MakeRef<CPlainFile>(this, name);
    }

    std::map<std::string, CRefPtr<CPlainFile>> m_children;
};

CRefPtr<CTessaryFile> CPlainFile::GetParent() const
{
    return m_folder;
}

void CPlainFile::Delete()
{
    // This drops the folder's reference. The file lives on only while somebody else holds it, so
    // nothing of it may be touched after this line.
    m_folder->m_children.erase(m_name.GetString());
}

} // namespace

// A file class that does not rename must never lose the file in the way of a replacement.
TEST(ReplaceDefaults, KeepTheFileInTheWayWhenNothingCanBeRenamed)
{
    const auto folder = MakeRef<CPlainFolder>();
    const CRefPtr<CTessaryFile> existing = folder->CreateChild("kept.txt", 0, IfExists::Fail);
    const CRefPtr<CTessaryFile> staged = folder->CreateChild("new.tmp", 0, IfExists::Fail);

    EXPECT_EQ(FileErrorOf([&] { staged->Replace("kept.txt"); }), FileErrorClass::Generic);
    EXPECT_EQ(FileErrorOf([&] { existing->CommitReplace(staged); }), FileErrorClass::Generic);
    // Compares the object itself, so a new file under the old name would not pass.
    EXPECT_EQ(folder->FindChild("kept.txt"), existing);
    EXPECT_EQ(folder->m_children.size(), 2u);
}

TEST(ReplaceDefaults, FailWhereThereIsNoFolderToStageIn)
{
    const CTestDirectory directory;
    const auto store = MakeRef<CTempFileSystem>();
    store->OpenStore(directory.Path());
    const CRefPtr<CTessaryFile> lone = store->CreateFile("lone");
    EXPECT_EQ(FileErrorOf([&] { lone->BeginReplace(); }), FileErrorClass::Generic);
    EXPECT_EQ(FileErrorOf([&] { lone->Rename("other"); }), FileErrorClass::Generic);
    EXPECT_EQ(lone->GetName(), "lone");
}
