#pragma once

#include "framework/executables/FileBytes.h"
#include "framework/executables/ObjectFileData.h"

class CFileFilterTemplate;

// The filters that read executables into a CObjectFileData and write them from one. A container given as null
// is the filter's own. Input that does not hold together raises the archiver exception of a bad signature or
// of data that end too soon; nothing of it reaches the model.
class CObjectFileX : public CFileFilter
{
    DECLARE_DYNCREATE(CObjectFileX)

public:
    virtual const char* GetFormatName() const { return ""; }

    void ReadInto(CDataContainer* container, CIOStream* stream) override;
    // Only the filters of 16-bit and 32-bit Windows write; this one refuses.
    void WriteFrom(CDataContainer* container, CIOStream* stream) override;

protected:
    // Fills the new model from the whole file.
    virtual bool Read(const CFileBytes&, CObjectFileData&) { return false; }
    virtual CDataBuffer Write(const CObjectFileData& data);

    CObjectFileData& GetModel(CDataContainer* container) const;
};

// Programs of MS-DOS: their start and stack addresses.
class CEXEObjectFileX : public CObjectFileX
{
    DECLARE_DYNCREATE(CEXEObjectFileX)

public:
    const char* GetFormatName() const override { return "MS-DOS Old Executable"; }
    bool Recognize(CIOStream* stream, FileSize position, std::span<const BYTE> header) override;

protected:
    bool Read(const CFileBytes& bytes, CObjectFileData& data) override;
};

// Modules of 16-bit Windows: their names and resources. A written module is a library of resources only.
class CNEObjectFileX : public CObjectFileX
{
    DECLARE_DYNCREATE(CNEObjectFileX)

public:
    const char* GetFormatName() const override { return "New Executable"; }
    bool Recognize(CIOStream* stream, FileSize position, std::span<const BYTE> header) override;

protected:
    bool Read(const CFileBytes& bytes, CObjectFileData& data) override;
    CDataBuffer Write(const CObjectFileData& data) override;
};

// Programs and libraries of 32-bit Windows: their sections with their bytes, tables, imports and resources. A
// written file has the sections of the model, each in its own place, and the tables that point into them.
class CPEObjectFileX : public CObjectFileX
{
    DECLARE_DYNCREATE(CPEObjectFileX)

public:
    const char* GetFormatName() const override { return "Portable Executable"; }
    bool Recognize(CIOStream* stream, FileSize position, std::span<const BYTE> header) override;

protected:
    bool Read(const CFileBytes& bytes, CObjectFileData& data) override;
    CDataBuffer Write(const CObjectFileData& data) override;
};

// Whether the header begins a program of Windows whose own header has this signature; the stream gives what lies
// beyond the header's bytes.
bool IsWindowsHeader(CIOStream* stream, FileSize position, std::span<const BYTE> header, std::string_view signature);

// The 128 bytes in front of a module of Windows that tell MS-DOS to go no further.
CDataBuffer MakeWindowsDosStub();

// The file types of the three filters over the executable model, registered once; in the order above.
std::vector<CFileFilterTemplate*> RegisterObjectFileFilters();
