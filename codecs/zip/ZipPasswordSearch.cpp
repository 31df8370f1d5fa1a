#include "codecs/zip/ZipPasswordSearch.h"

#include "codecs/huffman/HuffmanException.h"
#include "codecs/zip/ZipEncryptionException.h"
#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"
#include "framework/filters/CompressMethod.h"
#include "framework/filters/EntryOptions.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/PasswordSource.h"
#include "framework/progress/ProgressManager.h"
#include "platform/ScopeExit.h"

#include <algorithm>

CZipPasswordSearch::CZipPasswordSearch(CTessaryFile& entry, CPasswordSource& passwords,
                                       const ZipEncryptionHeader& header, CProgressManager* progress)
    : m_entry(entry), m_passwords(passwords), m_options(dynamic_cast<const CEntryOptions*>(&entry)),
      m_header(header), m_progress(progress)
{
}

CString CZipPasswordSearch::Find()
{
    for (const CString& password : GetKnownPasswords())
    {
        if (TryPassword(password))
            return password;
    }

    for (bool retry = false;; retry = true)
    {
        const CString password = m_progress ? m_progress->AskPassword(retry, &m_entry) : CString();
        // The user who insists on a password gets to see what is wrong with the data.
        if (IsDoubtful(password) || TryPassword(password))
            return password;
        if (password.IsEmpty())
            break;
    }

    if (m_doubtful.empty())
        ThrowZipEncryptionException(ZipEncryptionError::WrongPassword);
    return m_doubtful.front();
}

std::vector<CString> CZipPasswordSearch::GetKnownPasswords() const
{
    const CString own = m_passwords.GetEntryPassword();
    std::vector<CString> passwords;
    if (!own.IsEmpty())
        passwords.push_back(own);
    for (const CString& known : m_passwords.GetArchivePasswords())
    {
        if (known != own)
            passwords.push_back(known);
    }
    return passwords;
}

bool CZipPasswordSearch::TryPassword(const CString& password)
{
    if (!PassesCheckByte(password))
        return false;
    if (DecodesWith(password))
    {
        m_passwords.SetEntryPassword(password);
        return true;
    }
    if (!password.IsEmpty())
        m_doubtful.push_back(password);
    return false;
}

bool CZipPasswordSearch::IsDoubtful(const CString& password) const
{
    return std::ranges::find(m_doubtful, password) != m_doubtful.end();
}

bool CZipPasswordSearch::PassesCheckByte(const CString& password) const
{
    ZipEncryptionHeader header = m_header;
    CZipCipher(password).Decrypt(header);
    return header.back() == GetZipCrcCheckByte(m_entry) ||
           (m_options && m_options->HasOption(kZipCheckTime) &&
            header.back() == m_options->GetIntOption(kZipCheckTime) >> 8);
}

bool CZipPasswordSearch::DecodesWith(const CString& password) const
{
    // No decoder gets this far through noise. Stored data has only its CRC to go by.
    constexpr FileSize kConvincingLength = 16 * 1024;
    const CRefPtr<CCompressMethod> method = m_entry.GetCompressMethod();
    const FileSize limit = method->GetKind() == MethodKind::Store ? kUnlimitedSize : kConvincingLength;

    const auto decrypter = MakeRef<CZipEncryptFilter>(password);
    decrypter->Open(&m_entry, 0, kModeRead);
    const auto chain = MakeRef<CFilterManager>(kModeRead);
    chain->SetBaseStream(m_entry.OpenRawStream(kModeSharedRead, nullptr, m_progress));
    // Finishing the chain would tell the entry about it.
    const CScopeExit abandon([&] { chain->Abandon(); });
    chain->AddFilter(decrypter);
    method->BuildDecoder(*chain, m_passwords.CreateArchiveChecksum(), &m_entry);

    try
    {
        chain->Link();
        BYTE buffer[CIOStream::kDefaultBufferSize];
        for (FileSize total = 0; const int count = chain->Read(buffer, sizeof buffer);)
        {
            if ((total += count) >= limit)
                return true;
            // Lets the user cancel.
            if (m_progress)
                m_progress->Advance(0);
        }
        return chain->GetChecksumValue()->IsEqual(m_entry.GetCRC());
    }
    catch (CTessaryException* error)
    {
        if (!error->IsKindOf(RUNTIME_CLASS(CArchiverException)) &&
            !error->IsKindOf(RUNTIME_CLASS(CHuffmanException)))
            throw;
        error->Delete();
        return false;
    }
}
