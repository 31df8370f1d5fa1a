/*
 * Gives the message shown when a value does not fit its ZIP field.
 */
#include "archive/formats/zip/ZipLimitException.h"

#include "resources/strings/zip.h"

IMPLEMENT_DYNAMIC(CZipLimitException, CTessaryException)

bool CZipLimitException::GetMessageText(CString& text) const
{
    return text.LoadString(IDS_ERR_ZIP_TOO_LARGE);
}
