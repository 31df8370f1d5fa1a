/*
 * Gives damaged mail text its error codes and an exception that carries one of them beside the id
 * of its message.
 */
#pragma once

#include "framework/errors/TessaryException.h"

enum class MimeError
{
    // The numbers are indexes into the message table of ThrowMimeFilterException, so they must
    // stay consecutive from 0.
    IllegalCharacter = 0,
    NoTermination = 1,
    IncompleteEscape = 2,
    IllegalHexadecimal = 3
};

// Damaged base64 or quoted-printable text.
class CMimeFilterException : public CMessageException
{
    DECLARE_DYNAMIC(CMimeFilterException)

public:
    CMimeFilterException(MimeError code, UINT messageId) : CMessageException(messageId), m_code(code) {}

    MimeError GetCode() const { return m_code; }

private:
    MimeError m_code;
};

[[noreturn]] void ThrowMimeFilterException(MimeError code);
