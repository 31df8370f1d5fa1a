/*
 * Carries one difference found by a comparison from the throw to the log, keeping both paths as
 * strings so that the message can be built without the two files.
 */
#include "app/documents/CompareException.h"

#include "framework/files/TessaryFile.h"
#include "resources/strings/documents.h"

IMPLEMENT_DYNAMIC(CCompareException, CTessaryException)

CCompareException::CCompareException(CompareDifference code, const CTessaryFile* entry,
                                     const CTessaryFile* diskFile)
    : m_code(code), m_entryPath(entry->GetPath('\\')), m_diskPath(diskFile->GetPath('\\'))
{
}

bool CCompareException::GetMessageText(CString& text) const
{
    UINT id = 0;
    switch (m_code)
    {
    case CompareDifference::DiskFileShorter:
        // The code describes the disk file, the string the entry, whose path comes first: a
        // shorter disk file means a longer entry.
        id = IDS_COMPARE_LONGER;
        break;
    case CompareDifference::DiskFileLonger:
        id = IDS_COMPARE_SHORTER;
        break;
    case CompareDifference::ByteDiffers:
        id = IDS_COMPARE_DIFFERENT;
        break;
    default:
        return false;
    }
    text = FormatResourceString(id, m_entryPath, m_diskPath);
    return true;
}

void ThrowCompareException(CompareDifference code, const CTessaryFile* entry, const CTessaryFile* diskFile)
{
    // Thrown by pointer, so the handler has to delete it.
    throw new CCompareException(code, entry, diskFile);
}
