#pragma once

#include "codecs/zip/ZipCipher.h"
#include "framework/filters/Filter.h"

#include <optional>

// What encrypted data begins with: random bytes, and last a byte that tells most wrong passwords at once.
using ZipEncryptionHeader = std::array<BYTE, 12>;

// ZIP's traditional encryption of an archive entry's stored data. Encrypting needs the entry's password, and
// its CRC beforehand; decrypting searches for the password.
class CZipEncryptFilter : public CFilter
{
    DECLARE_DYNCREATE(CZipEncryptFilter)

public:
    CZipEncryptFilter() = default;
    // Decrypts with this password, right or wrong.
    explicit CZipEncryptFilter(const CString& password) : m_cipher(password) {}

    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;

private:
    void WriteHeader();
    void ReadHeader();

    std::optional<CZipCipher> m_cipher;
};

// The last byte of the header, unless the entry's CRC was not known in time.
BYTE GetZipCrcCheckByte(const CTessaryFile& entry);
