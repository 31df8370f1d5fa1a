#pragma once

#include "codecs/bzip2/BZipLibrary.h"
#include "framework/filters/Filter.h"

#include <vector>

// The option of an entry that holds its block size, in units of 100,000 bytes.
constexpr const char* kBZipBlockSizeOption = "BZipBlockSize";

// A bzip2 stream without its four header bytes, which the format handler reads and writes. The library does
// the work, so that what we write is what bzip2 writes, and what we read has its CRCs checked.
class CBZipFilter : public CFilter
{
    DECLARE_DYNCREATE(CBZipFilter)

public:
    static constexpr int kHeaderSize = 4;

    void Open(CTessaryFile* entry, int level, UINT mode) override;

protected:
    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;
    void DeviceWrite(const BYTE* data, int length) override;
    void OnCloseWrite() override;

private:
    // Sends the library's output on, without the header that it writes first.
    void Compress(bool finish);
    void FillInput();
    // False when no further stream follows the one that has ended.
    bool StartNextStream();
    void ThrowFor(CBZipLibraryStream::Result result) const;

    std::unique_ptr<CBZipLibraryStream> m_library;
    int m_blockSize = 1;
    // Of the header that the library writes.
    int m_headerLeft = 0;
    std::vector<char> m_buffer;
    bool m_ended = false;
};

// A filter that does nothing, kept for the name.
class CBZipRLEFilter : public CFilter
{
    DECLARE_DYNCREATE(CBZipRLEFilter)

protected:
    int DeviceRead(BYTE*, int, int) override { return 0; }
    void DeviceWrite(const BYTE*, int) override {}
};
