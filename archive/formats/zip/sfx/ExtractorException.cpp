#include "archive/formats/zip/sfx/ExtractorException.h"

IMPLEMENT_DYNAMIC(CExtractorException, CMessageException)

void ThrowExtractorException(UINT messageId)
{
    throw new CExtractorException(messageId);
}
