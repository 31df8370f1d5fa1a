#pragma once

#include "framework/executables/ObjectFile.h"
#include "platform/os/Icon.h"

#include <map>
#include <optional>
#include <vector>

// Programs and libraries of 32-bit Windows ("Portable Executables"). Their resource directory is read from
// the file, so that none of their code runs.
class CPEObjectFile : public CObjectFile
{
    DECLARE_DYNCREATE(CPEObjectFile)

public:
    const char* GetFormatName() const override { return "Portable Executable"; }
    // Refuses a file whose headers, sections or resource directory lie outside it.
    bool Open(const CString& name, std::span<const BYTE> contents) override;
    // Of a numbered type, the names of its resources: first those given as text, then numbers.
    std::unique_ptr<CResourceIterator> CreateResourceIterator(ResourceId type) override;
    // Of a name that the iterator gave, or a number.
    HICON LoadIcon(ResourceId group) override;

    struct Resource
    {
        std::optional<CString> name;
        std::uint16_t id = 0;
        std::span<const BYTE> bytes;
    };

    // By numbered type, each type's in the order of the directory; the bytes are the file's.
    const std::map<std::uint16_t, std::vector<Resource>>& GetResources() const { return m_resources; }

private:

    bool ReadResourceDirectory();
    std::optional<std::span<const BYTE>> ReadResourceData(std::uint64_t entry) const;
    std::optional<CString> ReadResourceName(std::uint64_t offset) const;
    std::optional<std::uint64_t> FindFileOffset(std::uint32_t address, std::uint32_t size) const;
    const Resource* FindResource(std::uint16_t type, ResourceId name) const;

    struct Section
    {
        std::uint32_t address, size, fileOffset, fileSize;
    };

    std::span<const BYTE> m_contents;
    std::vector<Section> m_sections;
    std::uint64_t m_resourceStart = 0;
    std::uint64_t m_resourceSize = 0;
    // By numbered type, in the order of the directory.
    std::map<std::uint16_t, std::vector<Resource>> m_resources;
    std::map<const Resource*, os::IconHandle> m_icons;
};

// The names that one type's resources have in a program of 32-bit Windows.
class CPEResourceIterator : public CResourceIterator
{
public:
    explicit CPEResourceIterator(std::vector<ResourceId> names) : m_names(std::move(names)) {}
    bool GetNext(int maximum, ResourceId* names, int& count) override;

private:
    std::vector<ResourceId> m_names;
    std::size_t m_next = 0;
};
