#pragma once

#include "framework/checksums/CRCBase.h"
#include "framework/files/TessaryFile.h"

#include <memory>
#include <vector>

// Where the decryption of an encrypted entry finds the passwords to try before it asks the user: the entry's
// own, then those that its archive knows; and the checksum that proves one right once the data decodes with
// it. The entries of archives are such sources; a decrypter casts its entry to this.
class CPasswordSource
{
public:
    // Empty when the entry has none.
    virtual CString GetEntryPassword() const = 0;
    // The one that proved right; also for everything below a folder.
    virtual void SetEntryPassword(const CString& password) = 0;
    // Those that the archive's entries were given, in the archive's order. Throws when the archive is gone.
    virtual std::vector<CString> GetArchivePasswords() const = 0;
    // Null for a format without checksums. Throws when the archive is gone.
    virtual std::unique_ptr<CCRCBase> CreateArchiveChecksum() const = 0;

protected:
    ~CPasswordSource() = default;
};
