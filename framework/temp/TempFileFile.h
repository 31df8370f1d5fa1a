#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/streams/IOStream.h"

class CTempFileSystem;

// A file of the temporary store. It lies in no folder, lives as long as it is referenced, and keeps the store
// alive for that long.
class CTempFileFile : public virtual CTessaryFile
{
    DECLARE_DYNAMIC(CTempFileFile)

public:
    CTempFileFile(CTempFileSystem* store, const CString& name);
    ~CTempFileFile() override;

    CString GetName() const override { return m_name; }
    // Makes another file of the store, whatever the attributes say.
    CRefPtr<CTessaryFile> CreateChild(const CString& name, UINT attributes = 0,
                                      IfExists ifExists = IfExists::Fail) override;
    // Opening for writing alone starts the contents anew.
    CRefPtr<CIOStream> OpenStream(UINT mode, const CCompressData* options,
                                  CProgressManager* progress) override;

    FileSize GetSize() const override { return m_size; }
    // Only shrinks; the file grows by writing.
    void SetSize(FileSize size) override;

    CTime GetTime() const override { return m_time; }
    void SetTime(CTime time) override { m_time = time; }
    UINT GetAttributes() const override { return m_attributes; }
    void SetAttributes(UINT attributes, UINT mask) override { m_attributes = attributes & mask & kAttrDos; }

    int ReadBlocks(BYTE* buffer, int length, FileSize offset);
    // The offset lies within the file or at its end.
    void WriteBlocks(const BYTE* data, int length, FileSize offset);

    // For each block of the file, the block of the store that holds it.
    const std::vector<int>& GetBlocks() const { return m_blocks; }

private:
    virtual CTempFileSystem& GetStore() { return *m_store; }
    // Positions the store's stream at the offset, and gives how much of the length lies there in one piece.
    int SeekToRun(FileSize offset, int length);
    void FreeBlocksFrom(std::size_t first);

    CRefPtr<CTempFileSystem> m_store;
    CString m_name;
    FileSize m_size = 0;
    std::vector<int> m_blocks;
    CTime m_time;
    UINT m_attributes = 0;
};

class CTempFileStream : public CIOStream
{
    DECLARE_DYNAMIC(CTempFileStream)

public:
    CTempFileStream(UINT mode, CTempFileFile* file);

    FileSize GetLength() const override { return m_file->GetSize(); }
    void SetLength(FileSize length) override { m_file->SetSize(length); }

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    bool IsDeviceAtEnd() const override { return m_position >= GetLength(); }
    FileSize GetDevicePosition() const override { return m_position; }
    void SetDevicePosition(FileSize position) override;

private:
    CTempFileFile* m_file; // the owner
    FileSize m_position = 0;
};
