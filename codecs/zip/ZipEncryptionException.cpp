#include "codecs/zip/ZipEncryptionException.h"

#include "resources/strings/zip.h"

IMPLEMENT_DYNAMIC(CZipEncryptionException, CMessageException)

void ThrowZipEncryptionException(ZipEncryptionError cause)
{
    throw new CZipEncryptionException(
        cause == ZipEncryptionError::WrongPassword ? IDS_ERR_ZIP_PASSWORD : IDS_ERR_ZIP_ENCRYPTION_HEADER);
}
