#pragma once

#include "framework/filters/Filter.h"

#include <array>
#include <string_view>

// The transfer encodings of mail. Both decode whole runs of text at a time; the end of the data is known, and
// flagged, together with the last byte.
class CMimeDecodingFilter : public CFilter
{
    DECLARE_DYNAMIC(CMimeDecodingFilter)

public:
    void Start() override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    // Decodes from the source into the buffer of output; false once the text has ended.
    virtual bool DecodeMore() = 0;
    void Put(BYTE byte) { m_output[m_outputEnd++] = byte; }
    bool HasRoom(int bytes) const { return m_outputEnd + bytes <= static_cast<int>(m_output.size()); }

private:
    void Refill();

    std::array<BYTE, 4096> m_output{};
    int m_outputStart = 0;
    int m_outputEnd = 0;
    bool m_ended = false;
};

// Quoted-printable. Nothing encodes with it but this class.
class CMime1Filter : public CMimeDecodingFilter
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
class CMime2Filter : public CMimeDecodingFilter
{
    DECLARE_DYNCREATE(CMime2Filter)

public:
    static constexpr int kLineLength = 60;

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    bool DecodeMore() override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    // Bytes of the group that are complete.
    void FlushGroup();

    // Decoding: values of the group so far. Encoding: bytes of the group so far.
    std::uint32_t m_group = 0;
    int m_groupCount = 0;
    int m_lineCount = 0;
};

// Whether every character of the line may stand in base64 text.
bool IsBase64Line(std::string_view line);
