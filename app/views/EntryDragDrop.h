#pragma once

#include "archive/ArchiverFile.h"

#include "platform/window/win32/OleDataObject.h"

#include <vector>

// What the folder tree and the file list share for dragging entries out and files in.

// Whether a drop of this data may go into the folder: it must carry files, and not be entries dragged out of
// that same archive folder.
bool FolderAcceptsDrop(const CArchiverFile* folder, COleDataObject* data);

// Drags the entries, which share one folder, out of the program as files. `sourcePath` is the archive folder
// that they are shown in; the entries' places in the drag image go from `first`, `step` apart.
void DragEntriesOut(const std::vector<CArchiverFile*>& entries, const CString& sourcePath, POINT first, int step);
