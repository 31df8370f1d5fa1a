#include "dialogs/listing/EntryColumnText.h"

#include "archive/Archiver.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/Attributes.h"
#include "framework/files/TessaryFile.h"
#include "framework/icons/IconCache.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "framework/utilities/SizeText.h"
#include "resources/strings/listing.h"

CString GetEntryColumnTitle(int column)
{
    static const UINT titles[kEntryColumnCount] = {IDS_COLUMN_NAME,     IDS_COLUMN_SIZE,       IDS_COLUMN_PACKED,
                                                   IDS_COLUMN_RATIO,    IDS_COLUMN_TYPE,       IDS_COLUMN_MODIFIED,
                                                   IDS_COLUMN_CRC,      IDS_COLUMN_ATTRIBUTES, IDS_COLUMN_COMMENT};
    if (column < 0 || column >= kEntryColumnCount)
        return {};
    return LoadResourceString(titles[column]);
}

CString GetChecksumText(const CCRCValue& crc)
{
    if (const auto* crc32 = dynamic_cast<const CCRC32Value*>(&crc))
        return FormatText("%08X", ~crc32->GetCRC());
    return crc.ToString();
}

ListCellText GetEntryColumnText(const CTessaryFile& entry, int column)
{
    switch (column)
    {
    case kColumnName:
        return {entry.GetTypeInfo(16).displayName, ListCellText::kLeft};
    case kColumnSize:
        return {entry.IsSizeKnown() ? FormatSizeText(entry.GetSize(), false) : LoadResourceString(IDS_NOT_AVAILABLE),
                ListCellText::kRight};
    case kColumnPacked:
        return {entry.IsCompressedSizeKnown() ? FormatSizeText(entry.GetCompressedSize(), false)
                                              : LoadResourceString(IDS_NOT_AVAILABLE),
                ListCellText::kRight};
    case kColumnRatio:
        return {entry.IsSizeKnown() && entry.IsCompressedSizeKnown() ? FormatText("%d%%", entry.GetPercentSaved())
                                                                      : LoadResourceString(IDS_NOT_AVAILABLE),
                ListCellText::kCentre};
    case kColumnType:
        return {entry.GetTypeInfo(16).typeText, ListCellText::kLeft};
    case kColumnModified:
        return {FormatDateTime(entry.GetTime(), os::kTimeNoSeconds, os::kDateShort), ListCellText::kLeft};
    case kColumnCrc: {
        const CCRCValue* crc = entry.GetCRC();
        return {crc ? GetChecksumText(*crc) : CString(), ListCellText::kLeft};
    }
    case kColumnAttributes:
        return {FormatAttributesText(entry.GetAttributes()), ListCellText::kLeft};
    case kColumnComment: {
        CString comment = entry.GetComment();
        KeepPrintablePrefix(comment);
        return {comment, ListCellText::kLeft};
    }
    default:
        return {};
    }
}

CString GetArchiveTitle(const CArchiver& archive)
{
    CString name = archive.GetName();
    if (name.IsEmpty())
    {
        if (const CRefPtr<CTessaryFile> file = archive.GetArchiveFile())
        {
            // The last name of its path: a file in parts describes itself by its name.
            const CString path = file->GetPath('\\');
            name = path.Mid(path.ReverseFind('\\') + 1);
        }
    }
    return name;
}
