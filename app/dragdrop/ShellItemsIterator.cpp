/*
 * Walks a drop's file list and, in step with it, the optional list of names. The first Next
 * fetches both from the data object through Start; the destructor gives them back. Paths and names
 * are valid until the following Next.
 */
#include "app/dragdrop/ShellItemsIterator.h"

#include "app/dragdrop/DroppedFilePath.h"
#include "app/dragdrop/ShellClipboardFormats.h"

#include <algorithm>

std::unique_ptr<CShellItemsIterator> CreateShellItemsIterator(COleDataObject* data)
{
    return std::make_unique<CShellItemsIterator>(data);
}

CShellItemsIterator::~CShellItemsIterator()
{
    // The lock is undone while the handle is still valid, so before the medium is released.
    if (m_mapText)
        GlobalUnlock(m_map.hGlobal);
    if (m_map.tymed != TYMED_NULL)
        ReleaseStgMedium(&m_map);
    if (m_drop.tymed != TYMED_NULL)
        ReleaseStgMedium(&m_drop);
}

void CShellItemsIterator::Start()
{
    m_started = true;
    RegisterShellClipboardFormats();
    // Without a file list the count stays zero and Next returns false at once.
    if (!m_data->GetData(CF_HDROP, &m_drop))
        return;
    if (m_data->GetData(g_cfFileNameMap, &m_map))
    {
        m_mapText = static_cast<const char*>(GlobalLock(m_map.hGlobal));
        // The names never read past the memory, whatever its giver put there.
        m_mapEnd = m_mapText ? m_mapText + GlobalSize(m_map.hGlobal) : nullptr;
    }
    // The index 0xFFFFFFFF asks for the number of files.
    m_count = DragQueryFileW(static_cast<HDROP>(m_drop.hGlobal), 0xFFFFFFFF, nullptr, 0);
}

bool CShellItemsIterator::Next()
{
    if (!m_started)
        Start();
    if (m_index >= m_count)
        return false;
    m_path = GetDroppedFilePath(static_cast<HDROP>(m_drop.hGlobal), m_index);
    m_mappedName.Empty();
    if (m_mapText && m_mapText < m_mapEnd)
    {
        // "a.txt", zero, "b.txt", zero gives one name per call. When the names run out before the
        // files, the remaining files get an empty one.
        const char* end = std::find(m_mapText, m_mapEnd, '\0');
        m_mappedName = CString(m_mapText, static_cast<int>(end - m_mapText));
        m_mapText = end < m_mapEnd ? end + 1 : m_mapEnd;
    }
    ++m_index;
    return true;
}
