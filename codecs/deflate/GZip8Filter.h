#pragma once

#include "codecs/deflate/Zip8Filter.h"

#include <optional>

// Deflate as gzip has it: followed by the CRC-32, for which the encoder needs that checksum. The decoder goes
// on through all the members that follow the first, and gives the entry the CRC that their data has as a
// whole.
class CGZip8Filter : public CZip8Filter
{
    DECLARE_DYNCREATE(CGZip8Filter)

public:
    // Known once everything has been read.
    struct Ending
    {
        // The position in the source just past the last member's CRC.
        FileSize position = 0;
        FileSize lastMemberSize = 0;
        // Set unless the size field follows there, and after it nothing but zeros.
        std::optional<ArchiveError> flaw;
    };

    const Ending& GetEnding() const { return m_ending; }

protected:
    bool FindNextStream() override;
    void OnCloseRead() override;
    void OnCloseWrite() override;

private:
    void ReadMemberCRC();
    // Passes the size field and any padding, and answers whether a header is next.
    bool SkipToNextMember();

    // Of all the members that have ended, as a file stores it.
    std::uint32_t m_crc = 0;
    FileSize m_memberStart = 0;
    bool m_complete = false;
    Ending m_ending;
};
