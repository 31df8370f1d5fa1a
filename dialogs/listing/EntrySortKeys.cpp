#include "dialogs/listing/EntrySortKeys.h"

#include "archive/ArchiverFile.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/checksums/CRCBase.h"
#include "framework/utilities/NameText.h"

#include <cstring>

namespace
{

template <class T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareBytes(const CString& a, const CString& b)
{
    const int result = std::strcmp(a, b);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

} // namespace

void CEntrySortKeys::Begin(size_t count)
{
    m_keys.clear();
    m_keys.reserve(count);
}

const CEntrySortKeys::Keys& CEntrySortKeys::KeysOf(CObject* item)
{
    const auto found = m_keys.find(item);
    if (found != m_keys.end())
        return found->second;
    const auto& file = *static_cast<CTessaryFile*>(item);
    Keys keys;
    keys.name = file.GetName();
    keys.size = file.GetSize();
    keys.packed = file.GetCompressedSize();
    keys.percent = file.GetPercentSaved();
    keys.extension = file.GetExtension();
    keys.time = file.GetTime();
    if (const CCRCValue* crc = file.GetCRC())
    {
        keys.crc = GetChecksumText(*crc);
        keys.hasCrc = true;
    }
    keys.attributes = file.GetAttributes();
    keys.comment = file.GetComment();
    KeepPrintablePrefix(keys.comment);
    return m_keys.emplace(item, std::move(keys)).first->second;
}

int CEntrySortKeys::Compare(CObject* a, CObject* b, int column)
{
    const Keys& first = KeysOf(a);
    const Keys& second = KeysOf(b);
    switch (column)
    {
    case kColumnName:
        return CompareBytes(first.name, second.name);
    case kColumnSize:
        return CompareValues(first.size, second.size);
    case kColumnPacked:
        return CompareValues(first.packed, second.packed);
    case kColumnRatio:
        return CompareValues(first.percent, second.percent);
    case kColumnType:
        return CompareBytes(first.extension, second.extension);
    case kColumnModified:
        return CompareValues(first.time, second.time);
    case kColumnCrc:
        // Entries without a checksum (folders) go before the others. Were they equal to every entry, the
        // next key would order them among the files, and the files would no longer be in checksum order.
        if (first.hasCrc != second.hasCrc)
            return first.hasCrc ? 1 : -1;
        return first.hasCrc ? CompareBytes(first.crc, second.crc) : 0;
    case kColumnAttributes:
        return CompareValues(first.attributes, second.attributes);
    case kColumnComment:
        return CompareBytes(first.comment, second.comment);
    default:
        return 0;
    }
}
