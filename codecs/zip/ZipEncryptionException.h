#pragma once

#include "framework/errors/TessaryException.h"

enum class ZipEncryptionError
{
    WrongPassword = 0,
    ShortHeader = 1
};

class CZipEncryptionException : public CMessageException
{
    DECLARE_DYNAMIC(CZipEncryptionException)

public:
    using CMessageException::CMessageException;
};

[[noreturn]] void ThrowZipEncryptionException(ZipEncryptionError cause);
