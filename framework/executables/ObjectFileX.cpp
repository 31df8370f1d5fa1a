#include "framework/executables/ObjectFileX.h"

#include "framework/errors/ArchiverException.h"
#include "framework/executables/EXEObjectFile.h"
#include "framework/filetypes/FilterRegistry.h"
#include "framework/streams/IOStream.h"

#include <limits>

IMPLEMENT_DYNCREATE(CObjectFileX, CFileFilter)
IMPLEMENT_DYNCREATE(CEXEObjectFileX, CObjectFileX)

namespace
{

constexpr int kDosHeaderSize = 28;
constexpr int kRelocationTableField = 0x18;
constexpr int kNewExecutableRelocations = 0x40;
constexpr int kNewHeaderField = 0x3C;
constexpr int kNewHeaderOffset = 0x80;
constexpr int kReadChunk = 65536;

CDataBuffer ReadToEnd(CIOStream& stream)
{
    CDataBuffer bytes;
    for (;;)
    {
        const int start = bytes.GetLength();
        // No executable of the systems whose programs these are comes near this.
        if (start > std::numeric_limits<int>::max() - kReadChunk)
            ThrowArchiverException(ArchiveError::BadEntry);
        const int read = stream.Read(bytes.GetBufferSetLength(start + kReadChunk) + start, kReadChunk);
        bytes.SetLength(start + std::max(read, 0));
        if (read <= 0)
            return bytes;
    }
}

void AppendWords(CDataBuffer& buffer, std::initializer_list<int> words)
{
    for (const int word : words)
        buffer.AppendU16LE(static_cast<std::uint16_t>(word));
}

} // namespace

// The same header begins programs of both kinds of Windows; the relocation-table offset tells them from MS-DOS's.
bool IsWindowsHeader(CIOStream* stream, FileSize position, std::span<const BYTE> header, std::string_view signature)
{
    const CFileBytes bytes(header);
    if (!bytes.Holds(0, 64) || !bytes.Matches(0, "MZ") || bytes.U16(kRelocationTableField) != kNewExecutableRelocations)
        return false;
    const std::uint32_t newHeader = bytes.U32(kNewHeaderField);
    if (bytes.Holds(newHeader, signature.size()))
        return bytes.Matches(newHeader, signature);
    BYTE found[4] = {};
    return stream && stream->ReadAt(found, static_cast<int>(signature.size()), position + newHeader) ==
                         static_cast<int>(signature.size()) &&
           CFileBytes(std::span<const BYTE>(found, signature.size())).Matches(0, signature);
}

CObjectFileData& CObjectFileX::GetModel(CDataContainer* container) const
{
    auto* data = dynamic_cast<CObjectFileData*>(container ? container : GetContainer());
    if (!data)
        ThrowArchiverException(ArchiveError::BadFilter);
    return *data;
}

void CObjectFileX::ReadInto(CDataContainer* container, CIOStream* stream)
{
    CObjectFileData& data = GetModel(container);
    const CDataBuffer bytes = ReadToEnd(*stream);
    CObjectFileData read;
    if (!Read(CFileBytes(bytes.GetSpan()), read))
        ThrowArchiverException(ArchiveError::Signature);
    data.m_start = read.m_start;
    data.m_stack = read.m_stack;
    data.m_moduleName = read.m_moduleName;
    data.m_description = read.m_description;
    data.m_resources = std::move(read.m_resources);
    data.m_sections = std::move(read.m_sections);
    data.m_imports = std::move(read.m_imports);
    data.m_image = read.m_image;
}

void CObjectFileX::WriteFrom(CDataContainer* container, CIOStream* stream)
{
    const CDataBuffer bytes = Write(GetModel(container));
    stream->Write(bytes.GetData(), bytes.GetLength());
}

CDataBuffer CObjectFileX::Write(const CObjectFileData&)
{
    ThrowArchiverException(ArchiveError::BadFilter);
}

bool CEXEObjectFileX::Recognize(CIOStream*, FileSize, std::span<const BYTE> header)
{
    const CFileBytes bytes(header);
    return bytes.Holds(0, kDosHeaderSize) && bytes.Matches(0, "MZ") &&
           bytes.U16(kRelocationTableField) != kNewExecutableRelocations;
}

bool CEXEObjectFileX::Read(const CFileBytes& bytes, CObjectFileData& data)
{
    // The reader of programs checks the image and the relocations against the file.
    CEXEObjectFile program;
    if (!program.Open("", bytes.Slice(0, bytes.GetSize())))
        return false;
    data.m_start = program.GetStartAddress();
    data.m_stack = program.GetStackAddress();
    return true;
}

CDataBuffer MakeWindowsDosStub()
{
    // Prints the text that follows it, and exits with code 1.
    static constexpr BYTE kCode[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                                     0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
    static constexpr std::string_view kText = "This program requires Microsoft Windows.\r\n$";
    CDataBuffer stub;
    stub.Append("MZ", 2);
    AppendWords(stub, {0xF9, 1});                          // bytes in the last page, pages
    AppendWords(stub, {0, kNewExecutableRelocations / 16}); // relocations, paragraphs of the header
    AppendWords(stub, {0, 0xFFFF});                        // least and most memory
    AppendWords(stub, {0, 0xB8, 0, 0, 0});                 // SS, SP, checksum, IP, CS
    AppendWords(stub, {kNewExecutableRelocations});        // the empty relocation table
    stub.SetLength(kNewHeaderField);
    stub.AppendU32LE(kNewHeaderOffset);
    stub.Append(kCode, sizeof kCode);
    stub.Append(kText.data(), static_cast<int>(kText.size()));
    stub.SetLength(kNewHeaderOffset);
    return stub;
}

std::vector<CFileFilterTemplate*> RegisterObjectFileFilters()
{
    static const std::vector<CFileFilterTemplate*> templates = {
        RegisterFileFilterTemplate(RUNTIME_CLASS(CEXEObjectFileX), RUNTIME_CLASS(CObjectFileData)),
        RegisterFileFilterTemplate(RUNTIME_CLASS(CNEObjectFileX), RUNTIME_CLASS(CObjectFileData)),
        RegisterFileFilterTemplate(RUNTIME_CLASS(CPEObjectFileX), RUNTIME_CLASS(CObjectFileData)),
    };
    return templates;
}
