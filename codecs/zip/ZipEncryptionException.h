#pragma once

#include "framework/errors/TessaryException.h"

enum class ZipEncryptionError
{
    WrongPassword = 0,
    ShortHeader = 1
};

class CZipEncryptionException : public CTessaryException
{
    DECLARE_DYNAMIC(CZipEncryptionException)

public:
    explicit CZipEncryptionException(ZipEncryptionError cause) : m_cause(cause) {}

    bool GetMessageText(CString& text) const override;

private:
    ZipEncryptionError m_cause;
};

[[noreturn]] void ThrowZipEncryptionException(ZipEncryptionError cause);
