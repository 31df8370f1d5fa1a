#pragma once

#include "codecs/text/TextDecodingFilter.h"

#include <string>

// The base-85 text of btoa: four bytes to five characters, "z" for four zeros, 78 characters to a line. The
// begin line and the trailer with the byte count and the checks are the format's business. The check covers
// the zeros that fill the last group, as btoa computes it.
class CBToAFilter : public CTextDecodingFilter
{
    DECLARE_DYNCREATE(CBToAFilter)

public:
    static constexpr int kLineLength = 78;

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void Start() override;
    // The check is the format's, compared with the trailer; no chain hands it on.
    bool HasChecksum() const override { return false; }

protected:
    bool DecodeMore() override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;
    void OnAllDelivered() override;

private:
    void EncodeWord(std::uint32_t word);
    void DeliverWord(std::uint32_t word);

    // Decoding: the digits of the group so far, and the bytes still to deliver.
    std::uint32_t m_word = 0;
    int m_digits = 0;
    FileSize m_remaining = 0;
    // Zeros that filled the last group, for the check once the data has gone to it.
    int m_fill = 0;
    // Encoding: bytes of the group so far.
    int m_taken = 0;
    int m_lineCount = 0;
    std::string m_pending;
};
