#pragma once

#include "framework/errors/TessaryException.h"
#include "resources/strings/extractor.h"

// The archive cannot be made into a self-extractor that works.
class CExtractorException : public CMessageException
{
    DECLARE_DYNAMIC(CExtractorException)

public:
    using CMessageException::CMessageException;
};

[[noreturn]] void ThrowExtractorException(UINT messageId);
