#pragma once

#include "framework/checksums/CRCBase.h"
#include "framework/streams/IOStream.h"

#include <utility>

// A stream that transforms bytes on their way from or to another stream, its source: the base of every codec.
//
// A filter is created from its run-time class, then gets Open, SetChecksum, SetSource and Start. A decoder
// overrides DeviceRead and an encoder DeviceWrite and OnCloseWrite (base first); both pass the plain bytes to
// CountPlainData. A filter never closes its source.
class CFilter : public CIOStream
{
    DECLARE_DYNCREATE(CFilter)

public:
    CFilter();

    // The entry, which may be null, must outlive the filter. The level is 0 when reading.
    virtual void Open(CTessaryFile* entry, int level, UINT mode);
    virtual void SetSource(CIOStream* source) { m_source = source; }
    // The chain is linked: headers may be read or written.
    virtual void Start() {}

    // Has the chain switch the bit order of the source.
    virtual bool UsesLSBFirstBits() const { return false; }

    void SetChecksum(std::unique_ptr<CCRCBase> checksum) { m_checksum = std::move(checksum); }
    CCRCBase* GetChecksum() const { return m_checksum.get(); }
    virtual bool HasChecksum() const { return m_checksum != nullptr; }
    std::unique_ptr<CCRCValue> GetChecksumValue() const { return m_checksum->CreateValue(); }

    // Of the filters of a chain, one sees the entry's data as it really is. That one gives the entry its
    // size, and tells it that the chain has finished.
    void SetReportsToEntry(bool reports) { m_reportsToEntry = reports; }
    // From now on the filter asks and tells this entry instead; returns the one before.
    CTessaryFile* ReplaceEntry(CTessaryFile* entry) { return std::exchange(m_entry, entry); }

    // The plain bytes that have passed.
    FileSize GetPosition() const override { return m_count; }
    // The entry's size.
    FileSize GetLength() const override;
    bool IsLengthKnown() const override;
    // Limits the number of bytes to deliver.
    void SetLength(FileSize limit) override { m_limit = limit; }
    FileSize GetLimit() const { return m_limit; }

protected:
    CIOStream& Source() const { return *m_source; }
    CTessaryFile* GetEntry() const { return m_entry; }

    // Counts the bytes and feeds them to the checksum.
    void CountPlainData(const BYTE* data, int length);
    void UpdateChecksum(const BYTE* data, int length);
    void UpdateEntrySize();
    // How many of the bytes asked for the limit allows.
    int ClampToLimit(int length) const;
    // The last byte has been delivered. A DeviceRead that returns 0 says the same.
    void SetEndOfData() { m_endOfData = true; }

    bool IsDeviceAtEnd() const override { return IsWritable() || m_endOfData || IsDeviceExhausted(); }
    // Hands the checksum to the entry.
    void OnCloseWrite() override;
    // Checks the entry's checksum, if everything was read.
    void OnFinish() override;

private:
    void VerifyChecksum() const;

    CIOStream* m_source = nullptr;
    CTessaryFile* m_entry = nullptr;
    std::unique_ptr<CCRCBase> m_checksum;
    FileSize m_count = 0;
    FileSize m_limit = kUnlimitedSize;
    bool m_endOfData = false;
    bool m_reportsToEntry = true;
};
