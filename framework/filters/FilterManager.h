#pragma once

#include "framework/filters/Filter.h"
#include "framework/streams/DeferringStream.h"

// A chain of at least one filter over a base stream, and itself the stream through which an entry is read or
// written. It cannot seek.
class CFilterManager : public CIOStream
{
    DECLARE_DYNAMIC(CFilterManager)

public:
    explicit CFilterManager(UINT mode);

    void SetBaseStream(CIOStream* stream) { m_baseStream = stream; }
    // The filter becomes the outermost one, farthest from the base stream.
    void AddFilter(CFilter* filter) { m_filters.emplace_back(filter); }
    // Progress is measured at the filter added last.
    void SetProgressFilterToLast() { m_progressFilter = m_filters.size() - 1; }
    void SetProgressManager(CProgressManager* progress) override;
    // Once, when the chain is complete.
    void Link();

    const std::vector<CRefPtr<CFilter>>& GetFilters() const { return m_filters; }

    // A chain that writes can keep what its filters write in memory, until it is resumed: the filters may
    // then run on another thread, as long as nothing else uses the chain meanwhile.
    bool CanDeferBaseWrites() const { return m_sink != nullptr; }
    void DeferBaseWrites() { m_sink->Defer(); }
    // Hands the kept bytes to the base stream.
    void ResumeBaseWrites() { m_sink->Resume(); }
    // Closes the filters alone, so that their last bytes are written too, as Close would write them.
    void CloseFilters();

    bool HasChecksum() const { return FindChecksumFilter() != nullptr; }
    // Null when no filter has a checksum.
    std::unique_ptr<CCRCValue> GetChecksumValue() const;

    int Read(void* buffer, int length) override { return m_filters.back()->Read(buffer, length); }
    void Write(const void* data, int length) override { m_filters.back()->Write(data, length); }
    bool IsAtEnd() const override { return m_filters.back()->IsAtEnd(); }

    FileSize GetPosition() const override { return m_filters.front()->GetPosition(); }
    FileSize GetProgressPosition() const override { return GetProgressStream().GetPosition(); }
    FileSize GetProgressLength() const override { return GetProgressStream().GetLength(); }

    void Close() override;
    void CloseAndFinish() override;
    void Abandon() override;

protected:
    void DeviceWrite(const BYTE* data, int length) override { Write(data, length); }

private:
    const CFilter* FindChecksumFilter() const;
    const CIOStream& GetProgressStream() const;
    // Along the way that the data takes: outwards when reading, inwards when writing.
    std::vector<CRefPtr<CFilter>> GetFiltersInFlowOrder() const;

    CRefPtr<CIOStream> m_baseStream;
    // Between the filters and the base stream of a chain that writes.
    CRefPtr<CDeferringStream> m_sink;
    std::vector<CRefPtr<CFilter>> m_filters;
    std::size_t m_progressFilter = 0;
};
