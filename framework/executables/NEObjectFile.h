#pragma once

#include "framework/executables/ObjectFile.h"
#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"
#include "platform/os/Icon.h"

#include <map>

// Modules of 16-bit Windows ("New Executables").
class CNEObjectFile : public CObjectFile
{
    DECLARE_DYNCREATE(CNEObjectFile)

public:
    struct CResourceItemData
    {
        std::uint16_t id = 0;
        std::span<const BYTE> bytes;
        std::uint16_t flags = 0;
        os::IconHandle icon;
    };

    struct CResourceTypeData
    {
        std::uint16_t type = 0;
        std::map<std::uint16_t, CResourceItemData> items;
    };

    const char* GetFormatName() const override { return "New Executable"; }
    // Refuses a module whose tables or resources lie outside the file.
    bool Open(const CString& name, std::span<const BYTE> contents) override;
    // Of a type, the ids of its items.
    std::unique_ptr<CResourceIterator> CreateResourceIterator(ResourceId type) override;
    // Of an icon group's id.
    HICON LoadIcon(ResourceId group) override;

    const std::map<std::uint16_t, CResourceTypeData>& GetResources() const { return m_resources; }

    // Writes a library whose only content is the icon, in 16 colours. Of a monochrome icon it has no image.
    static void WriteIconResource(HICON icon, CIOStream& stream);

private:
    CResourceItemData* FindItem(std::uint16_t type, std::uint16_t id);

    std::map<std::uint16_t, CResourceTypeData> m_resources;
};

// The ids of one type's resources in a module of 16-bit Windows, from the lowest up.
class CNEResourceIterator : public CResourceIterator
{
public:
    explicit CNEResourceIterator(std::vector<ResourceId> ids) : m_ids(std::move(ids)) {}
    bool GetNext(int maximum, ResourceId* ids, int& count) override;

private:
    std::vector<ResourceId> m_ids;
    std::size_t m_next = 0;
};
