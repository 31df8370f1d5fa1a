#pragma once

#include "codecs/zip/ZipEncryptFilter.h"

class CEntryOptions;
class CPasswordSource;

// Finds the password of an encrypted entry: its own, one that the archive knows, or one that the user gives.
//
// One wrong password in 256 passes the header's check byte, so a password counts only once the data decodes
// with it. One that passes the check byte alone is used when there is no better, but not remembered: it may
// be the right one for damaged data, which the decoder then reports.
class CZipPasswordSearch
{
public:
    // The passwords are the entry's own source. The progress manager may be null.
    CZipPasswordSearch(CTessaryFile& entry, CPasswordSource& passwords, const ZipEncryptionHeader& header,
                       CProgressManager* progress);

    CString Find();

private:
    std::vector<CString> GetKnownPasswords() const;
    bool TryPassword(const CString& password);
    bool IsDoubtful(const CString& password) const;
    bool PassesCheckByte(const CString& password) const;
    bool DecodesWith(const CString& password) const;

    CTessaryFile& m_entry;
    CPasswordSource& m_passwords;
    // Null for an entry without options.
    const CEntryOptions* m_options;
    ZipEncryptionHeader m_header;
    CProgressManager* m_progress;
    std::vector<CString> m_doubtful;
};
