#include "codecs/zip/ZipEncryptFilter.h"

#include "codecs/zip/ZipEncryptionException.h"
#include "codecs/zip/ZipPasswordSearch.h"
#include "framework/filters/PasswordSource.h"

#include <algorithm>
#include <random>

IMPLEMENT_DYNCREATE(CZipEncryptFilter, CFilter)

BYTE GetZipCrcCheckByte(const CTessaryFile& entry)
{
    return static_cast<BYTE>(GetFinalCRC32(entry.GetCRC()) >> 24);
}

void CZipEncryptFilter::Start()
{
    if (IsWritable())
    {
        WriteHeader();
        return;
    }
    if (!Source().IsAtEnd())
        ReadHeader();
    if (Source().IsAtEnd())
        SetEndOfData();
}

void CZipEncryptFilter::WriteHeader()
{
    const CTessaryFile& entry = *GetEntry();
    const auto& passwords = dynamic_cast<const CPasswordSource&>(entry);
    std::random_device systemRandom;
    ZipEncryptionHeader header;
    std::ranges::generate(header, [&] { return static_cast<BYTE>(systemRandom()); });
    header.back() = GetZipCrcCheckByte(entry);

    m_cipher.emplace(passwords.GetEntryPassword()).Encrypt(header);
    Source().Write(header.data(), header.size());
}

void CZipEncryptFilter::ReadHeader()
{
    CTessaryFile& entry = *GetEntry();
    auto& passwords = dynamic_cast<CPasswordSource&>(entry);
    ZipEncryptionHeader header;
    if (Source().ReadFully(header.data(), header.size()) != std::ssize(header))
        ThrowZipEncryptionException(ZipEncryptionError::ShortHeader);
    if (!m_cipher)
        m_cipher.emplace(CZipPasswordSearch(entry, passwords, header, GetProgressManager()).Find());
    m_cipher->Decrypt(header);
}

int CZipEncryptFilter::DeviceRead(BYTE* buffer, int length, int)
{
    const int count = Source().Read(buffer, length);
    m_cipher->Decrypt(std::span(buffer, count));
    CountPlainData(buffer, count);
    if (Source().IsAtEnd())
        SetEndOfData();
    return count;
}

void CZipEncryptFilter::DeviceWrite(const BYTE* data, int length)
{
    CountPlainData(data, length);
    std::vector<BYTE> encrypted(data, data + length);
    m_cipher->Encrypt(encrypted);
    Source().Write(encrypted.data(), length);
}
