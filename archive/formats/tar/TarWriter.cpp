#include "archive/formats/tar/TarWriter.h"

#include <algorithm>
#include <tuple>

namespace
{

void WriteHeader(const tarHeaderData& header, CIOStream& stream, unsigned wideNumbers = 0)
{
    TarBlock block;
    EncodeTarHeader(header, block, wideNumbers);
    stream.Write(block.data(), kTarBlockSize);
}

// GNU tar puts into a record what a header of the pax kind has no digits for, and leaves 0 in the header.
void MoveWideNumbersToRecords(TarMember& member)
{
    constexpr std::tuple<TarWideNumbers, std::int64_t tarHeaderData::*, std::string_view> kNumbers[] = {
        {kWideOwnerId, &tarHeaderData::ownerId, "uid"},
        {kWideGroupId, &tarHeaderData::groupId, "gid"},
        {kWideSize, nullptr, "size"},
        {kWideTime, &tarHeaderData::modifyTime, "mtime"}};
    for (const auto& [number, field, key] : kNumbers)
    {
        std::int64_t& value = field ? member.header.*field : member.header.size;
        if (!(member.wideNumbers & number) || FitsTarOctal(value, number))
            continue;
        // A time with a fraction has its record already.
        const std::string name(key);
        if (std::ranges::none_of(member.records, [&](const PaxRecord& record) { return record.key == name; }))
            member.records.push_back({name, std::to_string(value)});
        value = 0;
    }
}

// A tar that does not know the type extracts it as a file of this name.
void WriteExtension(TarType type, const char* name, std::string_view text, CIOStream& stream)
{
    constexpr int kMode = 0644;
    const int size = static_cast<int>(text.size());
    WriteHeader({.name = name, .linkFlag = type, .mode = kMode, .size = size, .isUstar = true}, stream);
    stream.Write(text.data(), size);
    stream.WriteZeros(GetTarPadding(size));
}

void WriteRecords(TarType type, const PaxRecords& records, CIOStream& stream)
{
    if (!records.empty())
        WriteExtension(type, "././@PaxHeader", EncodePaxRecords(records), stream);
}

// GNU's way, because unlike pax's it takes names in any code page.
void WriteNameIfLong(TarType type, const CString& name, CIOStream& stream)
{
    if (name.GetLength() > kLongestTarName)
        WriteExtension(type, "././@LongLink", (name + '\0').View(), stream);
}

} // namespace

void WriteTarPreamble(const TarPreamble& preamble, CIOStream& stream)
{
    if (preamble.label)
        WriteHeader(*preamble.label, stream);
    WriteRecords(TarType::PaxGlobal, preamble.records, stream);
}

void WriteTarMember(const TarMember& member, CIOStream& stream)
{
    // A member that has an extended header anyway is one of the pax kind.
    TarMember written = member;
    if (!written.records.empty())
        MoveWideNumbersToRecords(written);
    WriteRecords(TarType::Pax, written.records, stream);
    WriteNameIfLong(TarType::LongLinkName, written.header.linkName, stream);
    WriteNameIfLong(TarType::LongName, written.header.name, stream);
    WriteHeader(written.header, stream, written.wideNumbers);
}
