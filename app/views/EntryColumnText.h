#pragma once

#include "app/views/NListView.h"

class CArchiver;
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
// The text of one cell and where it sits.
ListCellText GetEntryColumnText(const CTessaryFile& entry, int column);

// The archive's name as the folder tree and the printed listing show it: its root's, else its file's.
CString GetArchiveTitle(const CArchiver& archive);
