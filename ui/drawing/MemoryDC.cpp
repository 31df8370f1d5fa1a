#include "ui/drawing/MemoryDC.h"

#include "platform/Sync.h"

#include <array>

namespace
{

constexpr int kPoolDepth = 10;

struct DCPool
{
    CCriticalSection lock;
    std::array<HDC, kPoolDepth> cached{};
    int depth = 0;
    int created = 0;

    ~DCPool()
    {
        for (const HDC dc : cached)
        {
            if (dc)
                DeleteDC(dc);
        }
    }
};

// Made on first use: drawing code in other files' static objects may need it before this file's are made.
DCPool& Pool()
{
    static DCPool pool;
    return pool;
}

} // namespace

CMemoryDC::CMemoryDC()
{
    DCPool& pool = Pool();
    CSingleLock lock(&pool.lock, true);
    HDC dc = nullptr;
    if (pool.depth < kPoolDepth)
    {
        dc = pool.cached[static_cast<size_t>(pool.depth)];
        pool.cached[static_cast<size_t>(pool.depth)] = nullptr;
        ++pool.depth;
        m_pooled = true;
    }
    if (!dc)
    {
        dc = ::CreateCompatibleDC(nullptr);
        ++pool.created;
    }
    Attach(dc);
    m_savedState = SaveDC();
}

CMemoryDC::~CMemoryDC()
{
    DCPool& pool = Pool();
    CSingleLock lock(&pool.lock, true);
    // Restoring also gives back whatever was selected into it meanwhile.
    RestoreDC(m_savedState);
    const HDC dc = Detach();
    if (!m_pooled)
    {
        ::DeleteDC(dc);
        return;
    }
    --pool.depth;
    HDC& slot = pool.cached[static_cast<size_t>(pool.depth)];
    if (slot)
        ::DeleteDC(slot);
    slot = dc;
}

int CMemoryDC::GetCreatedCount()
{
    DCPool& pool = Pool();
    CSingleLock lock(&pool.lock, true);
    return pool.created;
}
