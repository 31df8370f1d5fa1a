#include "archive/formats/tar/TarWriter.h"

namespace
{

void WriteHeader(const tarHeaderData& header, CIOStream& stream)
{
    TarBlock block;
    EncodeTarHeader(header, block);
    stream.Write(block.data(), kTarBlockSize);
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
    WriteRecords(TarType::Pax, member.records, stream);
    WriteNameIfLong(TarType::LongLinkName, member.header.linkName, stream);
    WriteNameIfLong(TarType::LongName, member.header.name, stream);
    WriteHeader(member.header, stream);
}
