#pragma once

#include "framework/errors/TessaryException.h"

// An entry cannot be saved, because something about it does not fit into the format's fields.
class CFormatLimitException : public CMessageException
{
    DECLARE_DYNAMIC(CFormatLimitException)

public:
    using CMessageException::CMessageException;
};

[[noreturn]] void ThrowNameTooLong(const CString& path);
[[noreturn]] void ThrowValueOutOfRange(const CString& path);
// The format is one that we only read. The path is that of the archive.
[[noreturn]] void ThrowFormatNotWritable(const CString& path);
