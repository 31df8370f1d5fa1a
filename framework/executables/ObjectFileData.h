#pragma once

#include "framework/executables/ObjectFile.h"
#include "framework/filetypes/DataContainer.h"
#include "framework/streams/DataBuffer.h"

#include <array>
#include <optional>
#include <vector>

// A resource's type or name: a number, or a text when the flag says so.
struct ResourceKey
{
    std::uint16_t number = 0;
    CString text;
    bool isText = false;

    static ResourceKey Number(std::uint16_t value) { return {value, {}, false}; }
    static ResourceKey Text(const CString& value) { return {0, value, true}; }
    bool operator==(const ResourceKey& other) const
    {
        return isText == other.isText && (isText ? text == other.text : number == other.number);
    }
};

// One resource of an executable in memory.
class CResourceData
{
public:
    // A word to be put into the bytes when they are written, as a loader would patch them.
    struct PendingChange
    {
        int offset = 0;
        std::uint16_t value = 0;
    };

    CResourceData() = default;
    CResourceData(ResourceKey type, ResourceKey name, CDataBuffer data)
        : m_type(std::move(type)), m_name(std::move(name)), m_data(std::move(data))
    {
    }

    const ResourceKey& GetType() const { return m_type; }
    const ResourceKey& GetName() const { return m_name; }
    const CDataBuffer& GetData() const { return m_data; }
    void SetData(CDataBuffer data) { m_data = std::move(data); }
    // Movable, discardable and the like, in the 16-bit system's bits; 0 where the file has none.
    std::uint16_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint16_t flags) { m_flags = flags; }

    const std::optional<PendingChange>& GetPendingChange() const { return m_change; }
    void SetPendingChange(PendingChange change) { m_change = change; }
    // The bytes as they are to be written: a change outside them is dropped.
    CDataBuffer GetDataToWrite() const;

private:
    ResourceKey m_type;
    ResourceKey m_name;
    CDataBuffer m_data;
    std::uint16_t m_flags = 0;
    std::optional<PendingChange> m_change;
};

// One section of a program of 32-bit Windows.
class CObjectSectionX
{
public:
    enum Kind : std::uint32_t
    {
        kCode = 1,
        kInitialisedData = 2,
        kUninitialisedData = 4
    };
    enum Attribute : std::uint32_t
    {
        kReadable = 1,
        kWritable = 2,
        kExecutable = 4,
        kShared = 8,
        kDiscardable = 16,
        kNotCached = 32,
        kNotPaged = 64
    };

    CString m_name;
    std::uint32_t m_virtualAddress = 0;
    std::uint32_t m_virtualSize = 0;
    // Where the data lay in the file that was read; a writer places them anew.
    std::uint32_t m_filePosition = 0;
    // In bytes; 0 leaves it to the file's.
    std::uint32_t m_alignment = 0;
    std::uint32_t m_kind = 0;
    std::uint32_t m_attributes = 0;
    // The bytes that the file holds, which may be fewer than the virtual size.
    CDataBuffer m_data;

    // Both ways between the model and the section header's characteristics.
    static CObjectSectionX FromCharacteristics(std::uint32_t characteristics);
    std::uint32_t GetCharacteristics() const;
};

struct CImportEntry
{
    // Empty for an import by ordinal.
    CString m_name;
    std::uint16_t m_ordinal = 0;
    // The hint of a named import.
    std::uint16_t m_value = 0;

    bool IsByOrdinal() const { return m_name.IsEmpty(); }
};

struct CImportFile
{
    CString m_moduleName;
    std::vector<CImportEntry> m_entries;
};

// Where a program of 32-bit Windows is loaded and where it starts, and its tables.
struct PortableImage
{
    static constexpr int kDirectoryCount = 16;
    struct Directory
    {
        std::uint32_t address = 0;
        std::uint32_t size = 0;
    };

    std::uint32_t imageBase = 0x400000;
    std::uint32_t entryPoint = 0;
    std::uint16_t subsystem = 2;
    // Executable, 32-bit, stripped of relocations, line numbers and symbols.
    std::uint16_t characteristics = 0x10F;
    std::array<Directory, kDirectoryCount> directories{};
};

// An executable in memory, as the filters of MS-DOS, 16-bit and 32-bit programs read and write it.
class CObjectFileData : public CObject, public CDataContainer
{
    DECLARE_DYNCREATE(CObjectFileData)

public:
    SegmentOffset m_start;
    SegmentOffset m_stack;
    CString m_moduleName;
    CString m_description;
    std::vector<CResourceData> m_resources;
    std::vector<CObjectSectionX> m_sections;
    std::vector<CImportFile> m_imports;
    PortableImage m_image;
};

// The resources of the model whose numbered types are in a mask: bit N for type N, up to type 31.
class CResourceIteratorX : public CResourceIterator
{
public:
    CResourceIteratorX(const CObjectFileData& data, std::uint32_t typeMask) : m_data(data), m_mask(typeMask) {}

    // Gives the resources' places in the model's list.
    bool GetNext(int maximum, ResourceId* ids, int& count) override;
    // The next one, or null.
    const CResourceData* Next();

private:
    bool Fits(const CResourceData& resource) const;

    const CObjectFileData& m_data;
    std::uint32_t m_mask;
    std::size_t m_next = 0;
};

// Sections are reached through the model's list; this yields none.
class CSectionIteratorX : public CObject
{
public:
    const CObjectSectionX* Next() { return nullptr; }
};
