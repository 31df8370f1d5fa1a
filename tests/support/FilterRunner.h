#pragma once

#include "framework/checksums/CRCBase.h"
#include "framework/files/TessaryFile.h"
#include "framework/filters/CompressMethod.h"

#include <optional>
#include <string>

// Runs bytes through a filter class or a compress method, in a chain as an archive entry would build it.

// An entry that only remembers what it is told.
class CTestEntry : public CTessaryFile
{
public:
    explicit CTestEntry(std::optional<FileSize> size = {}) : m_size(size) {}

    FileSize GetSize() const override { return m_size.value_or(0); }
    void SetSize(FileSize size) override { m_size = size; }
    bool IsSizeKnown() const override { return m_size.has_value(); }
    const CCRCValue* GetCRC() const override { return m_crc.get(); }
    void SetCRC(std::unique_ptr<CCRCValue> value) override { m_crc = std::move(value); }
    bool IsText() const override { return m_text; }
    void SetText(bool text) override { m_text = text; }

private:
    std::optional<FileSize> m_size;
    std::unique_ptr<CCRCValue> m_crc;
    bool m_text = false;
};

struct FilterOptions
{
    int level = 0;
    CTessaryFile* entry = nullptr;
    // Gives the chain ZIP's CRC-32, which goes to the entry or is compared with the entry's.
    bool crc32 = false;
    // The chain is written to, or read from, in pieces of this size. A filter buffers those below 8K.
    int pieceSize = 0x10000;
};

std::string Encode(const CRuntimeClass* filterClass, std::string_view plain,
                   const FilterOptions& options = {});
std::string Decode(const CRuntimeClass* filterClass, std::string_view packed,
                   const FilterOptions& options = {});
std::string Encode(const CCompressMethod& method, std::string_view plain, const FilterOptions& options = {});
std::string Decode(const CCompressMethod& method, std::string_view packed, const FilterOptions& options = {});

// Packs the digits 0 and 1 of a text, in the order in which they are to be read, and ignores the rest.
std::string PackBits(std::string_view digits, bool lsbFirst);
