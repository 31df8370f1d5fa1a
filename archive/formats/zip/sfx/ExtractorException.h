#pragma once

#include "framework/errors/TessaryException.h"
#include "resources/strings/extractor.h"

// The archive cannot be made into a self-extractor that works.
class CExtractorException : public CTessaryException
{
    DECLARE_DYNAMIC(CExtractorException)

public:
    explicit CExtractorException(UINT messageId) : m_messageId(messageId) {}

    bool GetMessageText(CString& text) const override { return text.LoadString(m_messageId); }

private:
    UINT m_messageId;
};

[[noreturn]] void ThrowExtractorException(UINT messageId);
