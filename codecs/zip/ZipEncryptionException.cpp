#include "codecs/zip/ZipEncryptionException.h"

#include "resources/strings/zip.h"

IMPLEMENT_DYNAMIC(CZipEncryptionException, CTessaryException)

bool CZipEncryptionException::GetMessageText(CString& text) const
{
    return text.LoadString(m_cause == ZipEncryptionError::WrongPassword ? IDS_ERR_ZIP_PASSWORD
                                                                        : IDS_ERR_ZIP_ENCRYPTION_HEADER);
}

void ThrowZipEncryptionException(ZipEncryptionError cause)
{
    throw new CZipEncryptionException(cause);
}
