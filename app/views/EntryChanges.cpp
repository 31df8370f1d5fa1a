/*
 * Carries out the two changes that both views make, renaming an entry and taking in dropped files,
 * and turns expected failures into a message and a return value.
 */
#include "app/views/EntryChanges.h"

#include "app/documents/ArchiverDocument.h"
#include "archive/ArchiverFile.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/TessaryFile.h"
#include "platform/Messages.h"
#include "resources/strings/listing.h"

// The OLE headers declare a global `byte`, which our own headers would shadow.
#include "platform/window/win32/OleDataObject.h"

bool RenameEntryFromLabel(CTessaryFile& entry, const CString& newText)
{
    const CString name = entry.GetName();
    // An unchanged name counts as success and leaves the archive untouched.
    if (newText == name)
        return true;
    try
    {
        entry.Rename(newText);
    }
    catch (CArchiverException* exception)
    {
        // The rethrow must come before the owner is made, which would otherwise free an exception
        // still on its way to the caller.
        if (exception->GetCode() != ArchiveError::NameExists)
            throw;
        const CExceptionPtr owner(exception);
        AfxMessageBox(FormatResourceString(IDS_RENAME_NAME_EXISTS, name), MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

DWORD DropFilesInto(CArchiverDocument& document, CArchiverFile* folder, COleDataObject* data)
{
    const CRefPtr<CArchiverFile> held = folder;
    try
    {
        document.AddDroppedFiles(folder, data);
        return DROPEFFECT_COPY;
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        exception->ShowError();
    }
    return DROPEFFECT_NONE;
}
