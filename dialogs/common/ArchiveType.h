#pragma once

#include "platform/String.h"

class CCompressMethodArray;

// What the dialogs ask of an archive type beyond its document template: the program's templates of archive
// formats are such types, and a dialog casts a template to this.
class CArchiveType
{
public:
    // The methods that the format compresses with, kept by the type; null for a type without an archiver.
    virtual CCompressMethodArray* GetCompressMethods() = 0;
    // The type's extensions, joined by ", ".
    virtual CString GetExtensionList() const = 0;
    // True when one of the type's extensions belongs to another program's file type.
    virtual bool IsClaimedByOtherType() const = 0;

protected:
    ~CArchiveType() = default;
};
