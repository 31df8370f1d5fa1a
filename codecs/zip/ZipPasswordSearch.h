#pragma once

#include "codecs/zip/ZipEncryptFilter.h"

class CArchiverFile;

// Finds the password of an encrypted entry: its own, one that the archive knows, or one that the user gives.
//
// One wrong password in 256 passes the header's check byte, so a password counts only once the data decodes
// with it. One that passes the check byte alone is used when there is no better, but not remembered: it may
// be the right one for damaged data, which the decoder then reports.
class CZipPasswordSearch
{
public:
    // The progress manager may be null.
    CZipPasswordSearch(CArchiverFile& entry, const ZipEncryptionHeader& header, CProgressManager* progress);

    CString Find();

private:
    std::vector<CString> GetKnownPasswords() const;
    bool TryPassword(const CString& password);
    bool IsDoubtful(const CString& password) const;
    bool PassesCheckByte(const CString& password) const;
    bool DecodesWith(const CString& password) const;

    CArchiverFile& m_entry;
    ZipEncryptionHeader m_header;
    CProgressManager* m_progress;
    std::vector<CString> m_doubtful;
};
