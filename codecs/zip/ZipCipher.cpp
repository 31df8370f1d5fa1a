#include "codecs/zip/ZipCipher.h"

CZipCipher::CZipCipher(const CString& password)
{
    for (const char character : password.View())
        UpdateKeys(static_cast<BYTE>(character));
}

void CZipCipher::UpdateKeys(BYTE plain)
{
    constexpr std::uint32_t kMultiplier = 134775813;
    m_key0.UpdateByte(plain);
    m_key1 = (m_key1 + (m_key0.GetCRC() & 0xFF)) * kMultiplier + 1;
    m_key2.UpdateByte(static_cast<int>(m_key1 >> 24));
}

BYTE CZipCipher::KeyStreamByte() const
{
    const std::uint32_t low = (m_key2.GetCRC() & 0xFFFF) | 2;
    return static_cast<BYTE>(low * (low ^ 1) >> 8);
}

void CZipCipher::Encrypt(std::span<BYTE> data)
{
    for (BYTE& byte : data)
    {
        const BYTE plain = byte;
        byte ^= KeyStreamByte();
        UpdateKeys(plain);
    }
}

void CZipCipher::Decrypt(std::span<BYTE> data)
{
    for (BYTE& byte : data)
    {
        byte ^= KeyStreamByte();
        UpdateKeys(byte);
    }
}
