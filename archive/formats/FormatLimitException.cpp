#include "archive/formats/FormatLimitException.h"

#include "resources/strings/formats.h"

IMPLEMENT_DYNAMIC(CFormatLimitException, CMessageException)

void ThrowNameTooLong(const CString& path)
{
    throw new CFormatLimitException(IDS_ERR_NAME_TOO_LONG_FOR_FORMAT, path);
}

void ThrowValueOutOfRange(const CString& path)
{
    throw new CFormatLimitException(IDS_ERR_VALUE_OUT_OF_FORMAT_RANGE, path);
}

void ThrowFormatNotWritable(const CString& path)
{
    throw new CFormatLimitException(IDS_ERR_FORMAT_NOT_WRITABLE, path);
}
