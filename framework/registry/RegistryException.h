#pragma once

#include "platform/Exception.h"

// For a caller that cannot go on without a registry value; the registry classes themselves throw nothing.
class CRegistryException : public CException
{
    DECLARE_DYNAMIC(CRegistryException)

public:
    explicit CRegistryException(long code) : m_code(code) {}

    long GetCode() const { return m_code; }

private:
    long m_code;
};

[[noreturn]] void ThrowRegistryException(long code);
