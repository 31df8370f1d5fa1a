#pragma once

#include "platform/Exception.h"
#include "resources/strings/errors.h"

// Base of every failure of the framework, the codecs and the archive handlers. Low-level code only throws;
// the command at the top of an operation shows the message.
class CTessaryException : public CException
{
    DECLARE_DYNAMIC(CTessaryException)

public:
    virtual bool IsCancel() const { return false; }

    // False, with the text untouched, when the exception has no message of its own.
    virtual bool GetMessageText(CString& text) const;

    // The exception's own message, or else the fallback string.
    CString Describe(UINT fallbackId = IDS_ERR_UNKNOWN_EXCEPTION) const;

    // Shows the description in a message box, unless this is a cancel.
    void ShowError(UINT fallbackId = IDS_ERR_UNKNOWN_EXCEPTION) const;
};

// Base of the exceptions whose message is one string of the string tables, with "%1" for the argument.
class CMessageException : public CTessaryException
{
    DECLARE_DYNAMIC(CMessageException)

public:
    explicit CMessageException(UINT messageId, const CString& argument = {})
        : m_messageId(messageId), m_argument(argument)
    {
    }

    bool GetMessageText(CString& text) const override;

private:
    UINT m_messageId;
    CString m_argument;
};

class CTessaryMemoryException : public CTessaryException
{
    DECLARE_DYNAMIC(CTessaryMemoryException)

public:
    bool GetMessageText(CString& text) const override;
};

class CCancelException : public CTessaryException
{
    DECLARE_DYNAMIC(CCancelException)

public:
    bool IsCancel() const override { return true; }
};

[[noreturn]] void ThrowMemoryException();
[[noreturn]] void ThrowCancelException();

// From now on a failed `new` throws a CTessaryMemoryException.
void InstallMemoryHandler();

// For a catch-all handler: the message of whatever it has caught, which it must not use afterwards.
CString TakeCurrentExceptionText();
