#pragma once

#include "platform/String.h"
#include "platform/Time.h"
#include "platform/Types.h"

#include <unordered_map>

class CObject;
class CTessaryFile;

// The nine columns' sort rules for lists of archive entries: what each column compares, taken from each entry
// once for a sort rather than at every comparison. Between Begin and End the entries must stay alive and
// unchanged; End forgets them.
class CEntrySortKeys
{
public:
    void Begin(size_t count);
    void End() { m_keys.clear(); }
    // -1, 0 or 1, ascending, for two entries (CTessaryFile objects) by one of the nine columns; 0 for any
    // other.
    int Compare(CObject* a, CObject* b, int column);

private:
    struct Keys
    {
        CString name;
        FileSize size = 0;
        FileSize packed = 0;
        int percent = 0;
        CString extension;
        CTime time;
        CString crc;
        bool hasCrc = false;
        UINT attributes = 0;
        CString comment;
    };
    const Keys& KeysOf(CObject* item);

    std::unordered_map<const CObject*, Keys> m_keys;
};
