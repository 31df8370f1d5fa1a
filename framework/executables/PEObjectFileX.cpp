#include "framework/executables/ObjectFileX.h"

#include "framework/executables/PEHeaders.h"
#include "framework/executables/PEObjectFile.h"

IMPLEMENT_DYNCREATE(CPEObjectFileX, CObjectFileX)

namespace
{

constexpr int kNewHeaderOffset = 0x80;
constexpr int kFileHeaderSize = 20;
constexpr int kOptionalHeaderSize = 224;
constexpr int kSectionHeaderSize = PEHeaders::kSectionHeaderSize;
constexpr int kSectionNameSize = 8;
constexpr int kImportDescriptorSize = 20;
constexpr std::uint16_t kMagic32 = PEHeaders::kMagic32;
constexpr std::uint16_t kMachineI386 = 0x14C;
constexpr std::uint32_t kSectionAlignment = 4096;
constexpr std::uint32_t kFileAlignment = 512;
constexpr std::uint32_t kByOrdinal = 0x80000000;
constexpr int kImportDirectory = 1;
// Both hold file positions or places in the headers, which a new layout does not keep.
constexpr int kCertificateDirectory = 4;
constexpr int kBoundImportDirectory = 11;
constexpr std::uint64_t kLongestModuleName = 300;
constexpr std::uint64_t kLongestImportName = 1024;

std::uint32_t AlignUp(std::uint64_t value, std::uint32_t alignment)
{
    return static_cast<std::uint32_t>((value + alignment - 1) / alignment * alignment);
}

// Where the sections that were read hold a range of addresses in the file.
class CAddressMap
{
public:
    CAddressMap(const CFileBytes& bytes, const std::vector<CObjectSectionX>& sections)
        : m_bytes(bytes), m_sections(sections)
    {
    }

    std::optional<std::uint64_t> Find(std::uint32_t address, std::uint64_t size) const
    {
        for (const CObjectSectionX& section : m_sections)
        {
            const std::uint64_t inside = static_cast<std::uint64_t>(address) - section.m_virtualAddress;
            if (address >= section.m_virtualAddress &&
                inside + size <= static_cast<std::uint64_t>(section.m_data.GetLength()))
                return section.m_filePosition + inside;
        }
        return std::nullopt;
    }

    // A text that ends within the limit and the section; cut at the limit otherwise, or none outside.
    std::optional<CString> FindText(std::uint32_t address, std::uint64_t longest) const
    {
        const std::optional<std::uint64_t> start = Find(address, 1);
        if (!start)
            return std::nullopt;
        std::uint64_t length = 0;
        while (length < longest && Find(address + static_cast<std::uint32_t>(length), 1) &&
               m_bytes.U8(*start + length) != 0)
            ++length;
        return CString(reinterpret_cast<const char*>(m_bytes.Slice(*start, length).data()), static_cast<int>(length));
    }

    const CFileBytes& Bytes() const { return m_bytes; }

private:
    const CFileBytes& m_bytes;
    const std::vector<CObjectSectionX>& m_sections;
};

bool ReadImportEntries(const CAddressMap& map, std::uint32_t thunks, CImportFile& file)
{
    const CFileBytes& bytes = map.Bytes();
    for (std::uint32_t address = thunks;; address += 4)
    {
        const std::optional<std::uint64_t> thunk = map.Find(address, 4);
        if (!thunk)
            return false;
        const std::uint32_t value = bytes.U32(*thunk);
        if (value == 0)
            return true;
        CImportEntry& entry = file.m_entries.emplace_back();
        if (value & kByOrdinal)
        {
            entry.m_ordinal = static_cast<std::uint16_t>(value);
            continue;
        }
        const std::optional<std::uint64_t> hint = map.Find(value, 2);
        const std::optional<CString> name = map.FindText(value + 2, kLongestImportName);
        if (!hint || !name || name->IsEmpty())
            return false;
        entry.m_value = bytes.U16(*hint);
        entry.m_name = *name;
    }
}

bool ReadImports(const CAddressMap& map, std::uint32_t directory, std::vector<CImportFile>& imports)
{
    const CFileBytes& bytes = map.Bytes();
    for (std::uint32_t address = directory;; address += kImportDescriptorSize)
    {
        const std::optional<std::uint64_t> descriptor = map.Find(address, kImportDescriptorSize);
        if (!descriptor)
            return false;
        const std::uint32_t lookup = bytes.U32(*descriptor);
        const std::uint32_t name = bytes.U32(*descriptor + 12);
        const std::uint32_t addresses = bytes.U32(*descriptor + 16);
        if (name == 0 && addresses == 0)
            return true;
        CImportFile& file = imports.emplace_back();
        const std::optional<CString> moduleName = map.FindText(name, kLongestModuleName);
        if (!moduleName || !ReadImportEntries(map, lookup ? lookup : addresses, file))
            return false;
        file.m_moduleName = *moduleName;
    }
}

void AppendWords(CDataBuffer& buffer, std::initializer_list<int> words)
{
    for (const int word : words)
        buffer.AppendU16LE(static_cast<std::uint16_t>(word));
}

void AppendLongs(CDataBuffer& buffer, std::initializer_list<std::uint32_t> values)
{
    for (const std::uint32_t value : values)
        buffer.AppendU32LE(value);
}

struct SectionTotals
{
    std::uint32_t code = 0, initialised = 0, uninitialised = 0;
    std::uint32_t codeBase = 0, dataBase = 0;
    std::uint32_t imageSize = 0;
};

SectionTotals SumSections(const std::vector<CObjectSectionX>& sections, std::uint32_t headersSize)
{
    SectionTotals totals;
    totals.imageSize = AlignUp(headersSize, kSectionAlignment);
    for (const CObjectSectionX& section : sections)
    {
        const std::uint32_t fileSize = AlignUp(section.m_data.GetLength(), kFileAlignment);
        const std::uint32_t memorySize = std::max<std::uint32_t>(section.m_virtualSize, fileSize);
        if ((section.m_kind & CObjectSectionX::kCode) && !totals.code)
            totals.codeBase = section.m_virtualAddress;
        if ((section.m_kind & ~CObjectSectionX::kCode) && !totals.initialised && !totals.uninitialised)
            totals.dataBase = section.m_virtualAddress;
        if (section.m_kind & CObjectSectionX::kCode)
            totals.code += fileSize;
        if (section.m_kind & CObjectSectionX::kInitialisedData)
            totals.initialised += fileSize;
        if (section.m_kind & CObjectSectionX::kUninitialisedData)
            totals.uninitialised += AlignUp(memorySize, kFileAlignment);
        totals.imageSize = std::max(totals.imageSize,
                                    AlignUp(static_cast<std::uint64_t>(section.m_virtualAddress) + memorySize,
                                            kSectionAlignment));
    }
    return totals;
}

} // namespace

bool CPEObjectFileX::Recognize(CIOStream* stream, FileSize position, std::span<const BYTE> header)
{
    return IsWindowsHeader(stream, position, header, std::string_view("PE\0\0", 4));
}

bool CPEObjectFileX::Read(const CFileBytes& bytes, CObjectFileData& data)
{
    // The layout that Write makes is of 32-bit programs only.
    const std::optional<PEHeaders> headers = FindPEHeaders(bytes);
    if (!headers || headers->magic != kMagic32)
        return false;
    const std::uint64_t optional = headers->optional;
    PortableImage& image = data.m_image;
    image.characteristics = bytes.U16(headers->fileHeader + 18);
    image.entryPoint = bytes.U32(optional + 16);
    image.imageBase = bytes.U32(optional + 28);
    image.subsystem = bytes.U16(optional + 68);
    const std::uint64_t directoryCount =
        std::min<std::uint64_t>(headers->directoryCount, PortableImage::kDirectoryCount);
    for (std::uint64_t i = 0; i < directoryCount; ++i)
        image.directories[i] = {bytes.U32(headers->directories + i * 8),
                                bytes.U32(headers->directories + i * 8 + 4)};

    for (std::uint64_t i = 0; i < headers->sectionCount; ++i)
    {
        const std::uint64_t at = headers->sections + i * kSectionHeaderSize;
        CObjectSectionX section = CObjectSectionX::FromCharacteristics(bytes.U32(at + 36));
        const std::span<const BYTE> name = bytes.Slice(at, kSectionNameSize);
        section.m_name = CString(reinterpret_cast<const char*>(name.data()),
                                 static_cast<int>(std::ranges::find(name, 0) - name.begin()));
        section.m_virtualSize = bytes.U32(at + 8);
        section.m_virtualAddress = bytes.U32(at + 12);
        const std::uint32_t fileSize = bytes.U32(at + 16);
        section.m_filePosition = fileSize ? bytes.U32(at + 20) : 0;
        if (!bytes.Holds(section.m_filePosition, fileSize))
            return false;
        const std::span<const BYTE> contents = bytes.Slice(section.m_filePosition, fileSize);
        section.m_data = CDataBuffer(contents.data(), static_cast<int>(contents.size()));
        data.m_sections.push_back(std::move(section));
    }

    const CAddressMap map(bytes, data.m_sections);
    const PortableImage::Directory imports = image.directories[kImportDirectory];
    if (imports.address != 0 && imports.size != 0 && !ReadImports(map, imports.address, data.m_imports))
        return false;

    // The reader of icons knows the resource directory and checks it against the file.
    CPEObjectFile resources;
    if (!resources.Open("", bytes.Slice(0, bytes.GetSize())))
        return false;
    for (const auto& [type, list] : resources.GetResources())
    {
        for (const CPEObjectFile::Resource& resource : list)
        {
            const ResourceKey name =
                resource.name ? ResourceKey::Text(*resource.name) : ResourceKey::Number(resource.id);
            data.m_resources.emplace_back(ResourceKey::Number(type), name,
                                          CDataBuffer(resource.bytes.data(), static_cast<int>(resource.bytes.size())));
        }
    }
    return true;
}

CDataBuffer CPEObjectFileX::Write(const CObjectFileData& data)
{
    const std::vector<CObjectSectionX>& sections = data.m_sections;
    const PortableImage& image = data.m_image;
    const auto headersSize = AlignUp(kNewHeaderOffset + 4 + kFileHeaderSize + kOptionalHeaderSize +
                                         static_cast<std::uint64_t>(sections.size()) * kSectionHeaderSize,
                                     kFileAlignment);
    const SectionTotals totals = SumSections(sections, headersSize);

    CDataBuffer file = MakeWindowsDosStub();
    file.Append("PE\0\0", 4);
    AppendWords(file, {kMachineI386, static_cast<int>(sections.size())});
    AppendLongs(file, {0, 0, 0}); // time, symbols
    AppendWords(file, {kOptionalHeaderSize, image.characteristics});

    constexpr BYTE kLinkerVersion[] = {3, 1};
    AppendWords(file, {kMagic32});
    file.Append(kLinkerVersion, sizeof kLinkerVersion);
    AppendLongs(file, {totals.code, totals.initialised, totals.uninitialised, image.entryPoint, totals.codeBase,
                       totals.dataBase, image.imageBase, kSectionAlignment, kFileAlignment});
    AppendWords(file, {4, 0, 0, 0, 4, 0}); // the system's, the image's and the subsystem's versions
    AppendLongs(file, {0, totals.imageSize, headersSize, 0});
    AppendWords(file, {image.subsystem, 0});
    constexpr std::uint32_t kReserve = 0x100000;
    constexpr std::uint32_t kCommit = 0x1000;
    AppendLongs(file, {kReserve, kCommit, kReserve, kCommit, 0, PortableImage::kDirectoryCount});
    for (int i = 0; i < PortableImage::kDirectoryCount; ++i)
    {
        const bool kept = i != kCertificateDirectory && i != kBoundImportDirectory;
        AppendLongs(file, {kept ? image.directories[i].address : 0, kept ? image.directories[i].size : 0});
    }

    std::uint32_t position = headersSize;
    for (const CObjectSectionX& section : sections)
    {
        BYTE name[kSectionNameSize] = {};
        std::copy_n(section.m_name.GetString(), std::min(section.m_name.GetLength(), kSectionNameSize), name);
        file.Append(name, sizeof name);
        const std::uint32_t fileSize = AlignUp(section.m_data.GetLength(), kFileAlignment);
        AppendLongs(file, {section.m_virtualSize ? section.m_virtualSize : fileSize, section.m_virtualAddress,
                           fileSize, fileSize ? position : 0, 0, 0});
        AppendWords(file, {0, 0});
        AppendLongs(file, {section.GetCharacteristics()});
        position += fileSize;
    }
    file.SetLength(static_cast<int>(headersSize));
    for (const CObjectSectionX& section : sections)
    {
        file.AppendBuffer(section.m_data);
        file.SetLength(static_cast<int>(AlignUp(file.GetLength(), kFileAlignment)));
    }
    return file;
}
