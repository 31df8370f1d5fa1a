#pragma once

#include "framework/errors/TessaryException.h"

// In the order of their messages in the string table.
enum class FormatError
{
    NoLibrary,
    NoEntryPoint,
    Incomplete,
    IncompatibleFileSystem,
    IncompatibleMedia,
    AccessDenied,
    WriteProtected,
    DriveBusy,
    NoQuickFormat,
    IoError,
    Compression,
    BadLabel
};

// A disk could not be formatted.
class CFormatterException : public CTessaryException
{
    DECLARE_DYNAMIC(CFormatterException)

public:
    explicit CFormatterException(FormatError code) : m_code(code) {}

    FormatError GetCode() const { return m_code; }
    bool GetMessageText(CString& text) const override;

private:
    FormatError m_code;
};

[[noreturn]] void ThrowFormatterException(FormatError code);
