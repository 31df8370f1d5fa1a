#pragma once

#include "framework/files/FileSystem.h"
#include "framework/temp/TempFileFile.h"

// The temporary store: any number of short-lived files in the blocks of one disk file, which the system
// deletes when it is closed, however the program ends.
class CTempFileSystem : public CFileSystem, public CTempFileFile
{
    DECLARE_DYNAMIC(CTempFileSystem)

public:
    static constexpr int kBlockSize = 1024;

    CTempFileSystem() : CTempFileFile(nullptr, "CTempFileSystem") {}

    // An empty directory stands for the system's temporary folder.
    void OpenStore(const CString& directory);
    // Takes the contents along. On failure the store stays where it was.
    void MoveStore(const CString& directory);

    CRefPtr<CTessaryFile> CreateFile(const CString& name) override;

    // The block after the hint (-1 for none) when that is free, else the first free one.
    int AllocateBlock(int hint);
    void FreeBlock(int block);
    CIOStream& GetBackingStream() { return *m_backingStream; }

private:
    CTempFileSystem& GetStore() override { return *this; }

    CRefPtr<CIOStream> m_backingStream;
    std::vector<bool> m_inUse;
    // No block before this one is free.
    std::size_t m_searchStart = 0;
};

// The program's store; null until it is created.
extern CRefPtr<CTempFileSystem> g_tempFileSystem;

// Does nothing when there is a store already.
void CreateTempFileSystem(const CString& directory);
void SetTempFileDirectory(const CString& directory);
// The store goes when the last of its files does.
void DestroyTempFileSystem();
