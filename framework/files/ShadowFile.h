#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/streams/IOStream.h"

// A read-only window on a byte range of another file: the stored data of an archive entry. A size of
// kUnlimitedSize reaches to wherever the base file ends.
class CShadowFileFile : public CTessaryFile
{
    DECLARE_DYNAMIC(CShadowFileFile)

public:
    CShadowFileFile(CTessaryFile* baseFile, FileSize offset, FileSize size);

    CString GetName() const override;
    FileSize GetSize() const override { return m_size; }
    FileSize GetOffset() const { return m_offset; }
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;

private:
    CRefPtr<CTessaryFile> m_baseFile;
    FileSize m_offset;
    FileSize m_size;
};

// Throws ArchiveError::PrematureEof where the base file ends inside the window. Drops what is written.
class CShadowFileStream : public CIOStream
{
    DECLARE_DYNAMIC(CShadowFileStream)

public:
    CShadowFileStream(UINT mode, CShadowFileFile* file, CIOStream* baseStream);

    FileSize GetLength() const override { return m_file->GetSize(); }

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    bool IsDeviceAtEnd() const override;
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override;

private:
    bool IsOpenEnded() const { return GetLength() == kUnlimitedSize; }

    CRefPtr<CShadowFileFile> m_file;
    CRefPtr<CIOStream> m_baseStream;
    FileSize m_position = 0;
};
