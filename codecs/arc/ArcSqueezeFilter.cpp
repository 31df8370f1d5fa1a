#include "codecs/arc/ArcSqueezeFilter.h"

#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CArcSqueezeFilter, CFilter)

namespace
{

constexpr int kEndSymbol = 256;
constexpr int kMaxNodes = 256;

} // namespace

int CArcSqueezeFilter::ReadWord()
{
    const int low = static_cast<int>(Source().GetBits(8));
    return static_cast<std::int16_t>(low | Source().GetBits(8) << 8);
}

// A leaf is stored as -(symbol + 1); a tree without nodes holds only the end.
void CArcSqueezeFilter::Start()
{
    m_ended = false;
    const int count = ReadWord();
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
    if (count < 0 || count > kMaxNodes)
        ThrowArchiverException(ArchiveError::PackedTree, GetEntry());
    m_nodes.assign(std::max(count, 1), {-(kEndSymbol + 1), -(kEndSymbol + 1)});
    for (int i = 0; i < count; ++i)
    {
        for (int& child : m_nodes[i])
        {
            child = ReadWord();
            if (child >= count || child < -(kEndSymbol + 1))
                ThrowArchiverException(ArchiveError::PackedTree, GetEntry());
        }
    }
    if (Source().HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof, GetEntry());
}

int CArcSqueezeFilter::DeviceRead(BYTE* buffer, int length, int)
{
    int count = 0;
    while (count < length && !m_ended)
    {
        // A path longer than the tree has nodes goes round in a loop.
        int node = 0;
        for (std::size_t steps = 0; node >= 0; ++steps)
        {
            if (steps > m_nodes.size())
                ThrowArchiverException(ArchiveError::PackedTree, GetEntry());
            node = m_nodes[node][Source().GetBits(1)];
        }
        // arc writes no end symbol: the data ends with the last whole code.
        if (Source().HasReadPastEnd())
        {
            m_ended = true;
            break;
        }
        const int symbol = -(node + 1);
        if (symbol == kEndSymbol)
            m_ended = true;
        else
            buffer[count++] = static_cast<BYTE>(symbol);
    }
    CountPlainData(buffer, count);
    if (m_ended)
        SetEndOfData();
    return count;
}
