#pragma once

#include "framework/files/TessaryFile.h"

// Where the stored bytes of a file with holes belong.
class CSparseMap
{
public:
    struct Extent
    {
        FileSize offset;
        FileSize length;
        FileSize storedOffset;
    };

    // Throws unless the extent lies behind the earlier ones.
    void Add(FileSize offset, FileSize length);

    FileSize GetEnd() const
    {
        return m_extents.empty() ? 0 : m_extents.back().offset + m_extents.back().length;
    }
    FileSize GetStoredSize() const { return m_storedSize; }
    // The first extent that ends behind the position; null when there is none.
    const Extent* FindFrom(FileSize position) const;

private:
    std::vector<Extent> m_extents;
    FileSize m_storedSize = 0;
};

// A read-only view of a file that was stored without its holes, with zeros in their place.
class CSparseFile : public CTessaryFile
{
public:
    // Throws unless the map agrees with both sizes.
    CSparseFile(CTessaryFile* stored, CSparseMap map, FileSize size);

    CString GetName() const override { return m_stored->GetName(); }
    FileSize GetSize() const override { return m_size; }
    const CSparseMap& GetMap() const { return m_map; }
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;

private:
    CRefPtr<CTessaryFile> m_stored;
    CSparseMap m_map;
    FileSize m_size;
};
