#pragma once

#include "framework/errors/TessaryException.h"

// An entry cannot be saved, because something about it does not fit into the format's fields.
class CFormatLimitException : public CTessaryException
{
    DECLARE_DYNAMIC(CFormatLimitException)

public:
    CFormatLimitException(UINT messageId, const CString& path) : m_messageId(messageId), m_path(path) {}

    bool GetMessageText(CString& text) const override;

private:
    UINT m_messageId;
    CString m_path;
};

[[noreturn]] void ThrowNameTooLong(const CString& path);
[[noreturn]] void ThrowValueOutOfRange(const CString& path);
