#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/streams/DataBuffer.h"
#include "framework/streams/IOStream.h"

// A file in memory. It also serves as a folder to save into, which does not remember its children.
class CBufferFile : public CTessaryFile
{
public:
    explicit CBufferFile(std::string_view bytes = {}) : m_bytes(bytes.data(), static_cast<int>(bytes.size()))
    {
    }

    std::string GetBytes() const { return {m_bytes.GetSpan().begin(), m_bytes.GetSpan().end()}; }

    CString GetName() const override { return "memory.bin"; }
    // Saving names the new archive; in memory, the name does not matter.
    void Rename(const CString&) override {}
    FileSize GetSize() const override { return m_bytes.GetLength(); }
    CRefPtr<CTessaryFile> CreateChild(const CString&, UINT, IfExists) override
    {
        return MakeRef<CBufferFile>();
    }

    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData*, CProgressManager*) override
    {
        const CRefPtr<CIOStream> stream = m_bytes.OpenStream(mode);
        stream->AttachOwner(this);
        return stream;
    }

private:
    CDataBuffer m_bytes;
};
