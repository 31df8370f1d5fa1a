#include "archive/formats/zip/sfx/ExtractorException.h"

IMPLEMENT_DYNAMIC(CExtractorException, CTessaryException)

void ThrowExtractorException(UINT messageId)
{
    throw new CExtractorException(messageId);
}
