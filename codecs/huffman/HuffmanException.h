#pragma once

#include "framework/errors/TessaryException.h"

enum class HuffmanError
{
    OverlappingCodes = 0,
    Oversubscribed = 1
};

// A set of codes or code lengths that is no prefix code.
class CHuffmanException : public CTessaryException
{
    DECLARE_DYNAMIC(CHuffmanException)

public:
    explicit CHuffmanException(HuffmanError cause) : m_cause(cause) {}

    HuffmanError GetCause() const { return m_cause; }
    bool GetMessageText(CString& text) const override;

private:
    HuffmanError m_cause;
};

[[noreturn]] void ThrowHuffmanException(HuffmanError cause);
