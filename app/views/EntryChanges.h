#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

class CArchiverDocument;
class CArchiverFile;
class COleDataObject;
class CTessaryFile;

// What the folder tree and the file list change in the archive alike.

// Gives the entry the name typed into its view's label editor. True when the entry has that name now (or had
// it already). A name that another entry of the folder has is refused with a message box and gives false, so
// that the view leaves the old name; any other failure of the archive is thrown on.
bool RenameEntryFromLabel(CTessaryFile& entry, const CString& newText);

// Adds the files dropped onto the view into the folder of the document, which is held while they go in,
// whatever the views do meanwhile. An error is shown rather than thrown, since the drop runs in the system's
// drag loop. The drop's effect: DROPEFFECT_COPY when the files went in, else DROPEFFECT_NONE.
DWORD DropFilesInto(CArchiverDocument& document, CArchiverFile* folder, COleDataObject* data);
