#pragma once

#include "framework/errors/TessaryException.h"
#include "platform/os/Error.h"

class CTessaryFile;

// In the order of their messages in the string table.
enum class FileErrorClass
{
    None,
    Generic,
    NotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidHandle,
    RemoveCurrentDirectory,
    DirectoryFull,
    BadSeek,
    HardwareIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
    AlreadyExists
};

// A failure reported by the operating system.
class CTessaryFileException : public CTessaryException
{
    DECLARE_DYNAMIC(CTessaryFileException)

public:
    CTessaryFileException(os::Error osError, const CTessaryFile* file);
    CTessaryFileException(os::Error osError, const CString& name);

    static FileErrorClass MapOsError(os::Error osError);

    FileErrorClass GetErrorClass() const { return MapOsError(m_osError); }
    bool GetMessageText(CString& text) const override;

private:
    os::Error m_osError;
    CString m_name;
};

[[noreturn]] void ThrowFileException(os::Error osError, const CTessaryFile* file);
[[noreturn]] void ThrowFileExceptionForName(os::Error osError, const CString& name);

// Throws unless the result of a system call is success.
void ThrowOnFileError(os::Error result, const CString& name);
