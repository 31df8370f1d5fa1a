#include "platform/window/win32/MessageMap.h"

namespace
{

// Commands and notifications are told apart by their code and their control's id; the reflected ones come
// from the control itself, so any id will do.
bool Takes(const CMessageMapEntry& entry, UINT message, int code, UINT id)
{
    if (entry.message != message)
        return false;
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return entry.code == code && id >= entry.firstId && id <= entry.lastId;
    if (message == WM_REFLECT_BASE + WM_COMMAND || message == WM_REFLECT_BASE + WM_NOTIFY)
        return entry.code == code;
    return true;
}

} // namespace

const CMessageMapEntry* CMessageMap::Find(UINT message, int code, UINT id) const
{
    for (const CMessageMap* map = this; map; map = map->base ? map->base() : nullptr)
    {
        for (const CMessageMapEntry* entry = map->entries; entry->handler; ++entry)
        {
            if (Takes(*entry, message, code, id))
                return entry;
        }
    }
    return nullptr;
}
