/*
 * Hands out numbered blocks of a single disk file to the temporary files and takes them back.
 * Block n lies at n * 1024 in the backing stream, and m_inUse has one flag for each block handed
 * out so far. OpenStore must have run before a file reads or writes, which CreateTempFileSystem
 * sees to before it sets the global pointer.
 */
#include "framework/temp/TempFileSystem.h"

#include "framework/disk/DosFileSystem.h"
#include "framework/files/TreeCopier.h"
#include "framework/progress/ProgressManager.h"
#include "platform/ScopeExit.h"

IMPLEMENT_DYNAMIC(CTempFileSystem, CTempFileFile)

CRefPtr<CTempFileSystem> g_tempFileSystem;

namespace
{

CRefPtr<CIOStream> CreateBackingStream(const CString& directory)
{
    const CRefPtr<CTessaryFile> folder =
        directory.IsEmpty() ? g_dosFileSystem.GetTempDirectory() : g_dosFileSystem.FindByPath(directory);
    const CRefPtr<CTessaryFile> file = folder->CreateTemporaryFile();
    // Removes the new file if opening it throws; once it is open, closing it deletes it.
    CScopeExit discard([&] { IgnoreErrors([&] { file->Delete(); }); });
    // Not inherited: a viewer that we start must not keep the file alive.
    const CRefPtr<CIOStream> stream = file->OpenStream(
        kModeReadWrite | kModeCreate | kModeDeleteOnClose | kModeNoInherit, nullptr, nullptr);
    discard.Dismiss();
    stream->SetBufferSize(0);
    return stream;
}

} // namespace

void CTempFileSystem::OpenStore(const CString& directory)
{
    m_backingStream = CreateBackingStream(directory);
}

void CTempFileSystem::MoveStore(const CString& directory)
{
    const CRefPtr<CIOStream> stream = CreateBackingStream(directory);
    CProgressManager silent;
    // Files know their blocks by number alone, so copying the whole stream from its start leaves
    // their block lists valid.
    m_backingStream->SeekToBegin();
    TransferStream(*m_backingStream, stream, silent);
    m_backingStream = stream;
}

CRefPtr<CTessaryFile> CTempFileSystem::CreateFile(const CString& name)
{
    return MakeRef<CTempFileFile>(this, name);
}

int CTempFileSystem::AllocateBlock(int hint)
{
    // A hint of -1 asks for block 0. A hint at the store's last block leads to the search below,
    // so a free block further down is used before the store grows.
    std::size_t block = hint + 1;
    if (block >= m_inUse.size() || m_inUse[block])
    {
        while (m_searchStart < m_inUse.size() && m_inUse[m_searchStart])
            ++m_searchStart;
        // With blocks 0, 1 and 3 in use and a hint of 0, block 1 is taken and the search gives 2.
        block = m_searchStart;
    }
    // The block is at most one past the last, as m_searchStart never exceeds the size, so one new
    // flag is enough.
    if (block == m_inUse.size())
        m_inUse.push_back(false);
    m_inUse[block] = true;
    return static_cast<int>(block);
}

void CTempFileSystem::FreeBlock(int block)
{
    m_inUse[block] = false;
    // Keeps every block before m_searchStart in use: freeing 3 moves a start of 9 down to 3, while
    // freeing 12 leaves it.
    m_searchStart = std::min<std::size_t>(m_searchStart, block);
}

void CreateTempFileSystem(const CString& directory)
{
    if (g_tempFileSystem)
        return;
    const auto store = MakeRef<CTempFileSystem>();
    store->OpenStore(directory);
    // Set last, so that a failed OpenStore leaves the pointer null and a later call can try again.
    g_tempFileSystem = store;
}

void SetTempFileDirectory(const CString& directory)
{
    if (g_tempFileSystem)
        g_tempFileSystem->MoveStore(directory);
    else
        CreateTempFileSystem(directory);
}

void DestroyTempFileSystem()
{
    g_tempFileSystem = nullptr;
}
