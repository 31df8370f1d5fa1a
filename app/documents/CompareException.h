#pragma once

#include "framework/errors/TessaryException.h"

class CTessaryFile;

enum class CompareDifference
{
    // The disk file ended before the entry's data.
    DiskFileShorter = 1,
    // The disk file goes on after the entry's end.
    DiskFileLonger = 2,
    ByteDiffers = 3
};

// One difference that Compare found between an entry and a file on the disk.
class CCompareException : public CTessaryException
{
    DECLARE_DYNAMIC(CCompareException)

public:
    CCompareException(CompareDifference code, const CTessaryFile* entry, const CTessaryFile* diskFile);

    CompareDifference GetCode() const { return m_code; }
    bool GetMessageText(CString& text) const override;

private:
    CompareDifference m_code;
    CString m_entryPath;
    CString m_diskPath;
};

[[noreturn]] void ThrowCompareException(CompareDifference code, const CTessaryFile* entry,
                                        const CTessaryFile* diskFile);
