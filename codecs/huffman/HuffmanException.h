#pragma once

#include "framework/errors/TessaryException.h"

enum class HuffmanError
{
    OverlappingCodes = 0,
    Oversubscribed = 1
};

// A set of codes or code lengths that is no prefix code.
class CHuffmanException : public CMessageException
{
    DECLARE_DYNAMIC(CHuffmanException)

public:
    using CMessageException::CMessageException;
};

[[noreturn]] void ThrowHuffmanException(HuffmanError cause);
