/*
 * Edits go to a working copy of the frame's keys, from which a new handle is built and given to
 * the frame after each change. Only handles built here are destroyed here; the table loaded from
 * the resource is left alone.
 */
#include "ui/customize/AcceleratorOwner.h"

#include "platform/window/win32/FrameWnd.h"

CFrameAccelerators::CFrameAccelerators(CFrameWnd* frame, UINT resourceId)
    : m_frame(frame), m_resourceId(resourceId)
{
}

CFrameAccelerators::~CFrameAccelerators()
{
    if (m_installed)
    {
        // The frame may hold another table by now, so its pointer is cleared only if it is the one
        // about to be destroyed.
        if (m_frame->m_hAccelTable == m_installed)
            m_frame->m_hAccelTable = nullptr;
        DestroyAcceleratorTable(m_installed);
    }
}

// The copy is taken at the first lookup or edit; a table given to the frame later is not seen
// until a reset.
CAcceleratorTable& CFrameAccelerators::Edited()
{
    if (!m_edited)
    {
        m_edited = CRefPtr<CAcceleratorTable>(new CAcceleratorTable);
        m_edited->CopyFromHandle(m_frame->m_hAccelTable);
    }
    return *m_edited;
}

void CFrameAccelerators::Install()
{
    // When the last key is removed the frame gets no table at all.
    const HACCEL built = Edited().GetRecords().empty() ? nullptr : Edited().Detach();
    if (m_installed && m_frame->m_hAccelTable == m_installed)
        m_frame->m_hAccelTable = nullptr;
    if (m_installed)
        DestroyAcceleratorTable(m_installed);
    m_installed = built;
    m_frame->m_hAccelTable = built;
}

CRefPtr<CAcceleratorTable> CFrameAccelerators::GetAcceleratorTable()
{
    // Once a working copy exists the caller gets a table object even if the frame has none.
    if (!m_frame->m_hAccelTable && !m_edited)
        return {};
    CRefPtr<CAcceleratorTable> copy(new CAcceleratorTable);
    copy->CopyFromHandle(m_frame->m_hAccelTable);
    return copy;
}

CCommandInfo* CFrameAccelerators::FindCommandForKey(const ACCEL& key)
{
    return Edited().FindCommandForKey(key);
}

void CFrameAccelerators::AddKey(UINT commandId, const ACCEL& key)
{
    Edited().AddKey(commandId, key);
    Install();
}

void CFrameAccelerators::RemoveKey(const ACCEL& key)
{
    Edited().RemoveKey(key);
    Install();
}

void CFrameAccelerators::ResetAccelerators()
{
    // Without the working copy, the next edit starts from the reloaded keys.
    m_edited = nullptr;
    if (m_installed && m_frame->m_hAccelTable == m_installed)
        m_frame->m_hAccelTable = nullptr;
    if (m_installed)
        DestroyAcceleratorTable(m_installed);
    m_installed = nullptr;
    m_frame->m_hAccelTable = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_resourceId));
}
