/*
 * Handles what follows the deflate data in gzip, and carries decoding on from member to member. At
 * the end of a stream, FindNextStream joins the stored CRC to that of the members before, checks
 * the size, passes zero padding and reads a further header if there is one. What it learns on the
 * way stays in m_ending.
 */
#include "codecs/deflate/GZip8Filter.h"

#include "codecs/deflate/GZipHeader.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/TessaryFile.h"
#include "framework/utilities/ByteOrder.h"

IMPLEMENT_DYNCREATE(CGZip8Filter, CZip8Filter)

namespace
{

// Polynomials modulo that of the CRC, as its register holds them: x^0 is the highest bit.
constexpr std::uint32_t kOne = 0x80000000;

std::uint32_t Multiply(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t product = 0;
    for (; a != 0; a <<= 1)
    {
        if (a & kOne)
            product ^= b;
        // A right shift multiplies by x. The lowest bit is x^31, so when it is shifted out the
        // polynomial is folded in.
        b = b >> 1 ^ (b & 1 ? kCRC32SwappedPolynomial : 0);
    }
    return product;
}

// The CRC of two pieces of data, one after the other: each byte of the second multiplies the first by x^8.
std::uint32_t JoinCRCs(std::uint32_t first, std::uint32_t second, FileSize secondSize)
{
    // Squaring takes the factor through x^8, x^16, x^32 and so on, one for each bit of the size: 5
    // bytes use the first and third, which make x^40.
    for (std::uint32_t factor = kOne >> 8; secondSize != 0; secondSize >>= 1)
    {
        if (secondSize & 1)
            first = Multiply(first, factor);
        factor = Multiply(factor, factor);
    }
    return first ^ second;
}

} // namespace

bool CGZip8Filter::FindNextStream()
{
    ReadMemberCRC();
    m_complete = !SkipToNextMember();
    if (m_complete)
        return false;

    GZipHeader header;
    header.Read(Source());
    if (header.method != GZipHeader::kDeflate)
        ThrowArchiverException(ArchiveError::BlockHeader, GetEntry());
    return true;
}

void CGZip8Filter::ReadMemberCRC()
{
    // This must come before m_memberStart moves on; the join below needs the size as well.
    m_ending.lastMemberSize = GetDecodedPosition() - m_memberStart;
    m_memberStart = GetDecodedPosition();
    m_crc = JoinCRCs(m_crc, ReadGZipField(Source()), m_ending.lastMemberSize);
    m_ending.position = Source().GetPosition();
}

bool CGZip8Filter::SkipToNextMember()
{
    BYTE size[kGZipFieldSize];
    if (Source().ReadFully(size, kGZipFieldSize) < kGZipFieldSize)
    {
        // A missing size field does not fail the read; it is noted, and the data counts as
        // complete.
        m_ending.flaw = ArchiveError::PrematureEof;
        return false;
    }
    // As gzip -t does; the field counts modulo 4 GB.
    if (ReadU32LE(size) != static_cast<std::uint32_t>(m_ending.lastMemberSize))
        ThrowArchiverException(ArchiveError::PackedData, GetEntry());

    std::span<const BYTE> ahead;
    while (!(ahead = Source().PeekWindow(sizeof GZipHeader::kSignature)).empty() && ahead[0] == 0)
        Source().SkipWindow(1);
    if (GZipHeader::HasSignature(ahead))
        return true;
    // Something other than zeros or a header follows the last member.
    if (!ahead.empty())
        m_ending.flaw = ArchiveError::Signature;
    return false;
}

void CGZip8Filter::OnCloseRead()
{
    // If reading stopped early, m_crc lacks some members and the entry gets no CRC.
    if (m_complete && GetEntry())
        GetEntry()->SetCRC(std::make_unique<CCRC32Value>(~m_crc));
}

void CGZip8Filter::OnCloseWrite()
{
    // The CRC belongs behind the deflate data, so the base class finishes first.
    CZip8Filter::OnCloseWrite();
    WriteGZipField(Source(), ~dynamic_cast<CCRC32SwappedFilter&>(*GetChecksum()).GetCRC());
}
