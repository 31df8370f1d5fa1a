#pragma once

#include "codecs/text/SixBitGroupFilter.h"
#include "codecs/text/TextDecodingFilter.h"

#include <string_view>

// The transfer encodings of mail.

// Quoted-printable. Nothing encodes with it but this class.
class CMime1Filter : public CTextDecodingFilter
{
    DECLARE_DYNCREATE(CMime1Filter)

public:
    static constexpr int kLineLength = 80;

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    bool DecodeMore() override;
    void DeviceWrite(const BYTE* data, int length) override;

private:
    enum class State
    {
        Text,
        AfterEquals,
        AfterDigit,
        AfterEqualsCR,
        AfterEqualsLF
    };

    void TakeTextByte(BYTE byte);

    State m_state = State::Text;
    BYTE m_firstDigit = 0;
    int m_column = 0;
};

// Base64.
class CMime2Filter : public CSixBitGroupFilter
{
    DECLARE_DYNCREATE(CMime2Filter)

public:
    static constexpr int kLineLength = 60;

    CMime2Filter();

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    [[noreturn]] void ThrowIllegalCharacter() const override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    // Encoding: bytes of the group so far.
    std::uint32_t m_group = 0;
    int m_groupCount = 0;
    int m_lineCount = 0;
};

// Whether every character of the line may stand in base64 text.
bool IsBase64Line(std::string_view line);
