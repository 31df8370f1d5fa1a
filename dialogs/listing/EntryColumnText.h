#pragma once

#include "ui/views/NListView.h"

class CArchiver;
class CCRCValue;
class CTessaryFile;

// The nine columns of a listing, as the file list shows them and the printed listing prints them.
enum EntryColumn
{
    kColumnName,
    kColumnSize,
    kColumnPacked,
    kColumnRatio,
    kColumnType,
    kColumnModified,
    kColumnCrc,
    kColumnAttributes,
    kColumnComment,
    kEntryColumnCount
};

// The column's caption; empty for an id that is no column.
CString GetEntryColumnTitle(int column);
// A checksum as the formats and other tools show it: a CRC-32 is kept as its register, whose complement is the
// CRC that headers store and tools print; other checksums show as they are kept.
CString GetChecksumText(const CCRCValue& crc);
// The text of one cell and where it sits.
ListCellText GetEntryColumnText(const CTessaryFile& entry, int column);

// The archive's name as the folder tree and the printed listing show it: its root's, else its file's.
CString GetArchiveTitle(const CArchiver& archive);
