#include "codecs/zip/Zip6Filter.h"

#include "archive/ArchiverFile.h"
#include "codecs/zip/ZipEntryOptions.h"
#include "framework/errors/ArchiverException.h"

IMPLEMENT_DYNCREATE(CZip6Filter, CLZSSFilter)

namespace
{

constexpr int kLiteralCount = 256;
constexpr int kLengthCount = 64;
constexpr int kDistanceCount = 64;

} // namespace

void CZip6Filter::Open(CTessaryFile* entry, int level, UINT mode)
{
    CLZSSFilter::Open(entry, level, mode);
    SetPrefill(false);

    const auto* member = dynamic_cast<const CArchiverFile*>(entry);
    const UINT flags = member ? member->GetIntOption(kZipAttributes) : 0;
    m_hasLiteralTree = flags & kZipFlagImplodeLiteralTree;
    m_plainDistanceBits = flags & kZipFlagImplodeLargeWindow ? 7 : 6;
}

void CZip6Filter::Start()
{
    if (IsLengthKnown())
        SetLength(GetLength());
    if (GetLimit() == 0)
    {
        SetEndOfData();
        return;
    }
    if (m_hasLiteralTree)
        ReadTree(m_literals, kLiteralCount);
    ReadTree(m_lengths, kLengthCount);
    ReadTree(m_distances, kDistanceCount);
}

// A count of bytes, each of which gives a run of symbols their code length.
void CZip6Filter::ReadTree(CHuffmanEncoder& tree, int symbolCount)
{
    std::vector<BYTE> lengths;
    for (UINT runs = Source().GetBits(8) + 1; runs > 0; --runs)
    {
        const auto length = static_cast<BYTE>(Source().GetBits(4) + 1);
        lengths.insert(lengths.end(), Source().GetBits(4) + 1, length);
    }
    if (std::ssize(lengths) != symbolCount)
        ThrowArchiverException(ArchiveError::PackedTree, GetEntry());

    // The Shannon-Fano codes of these lengths are the complements of the canonical ones.
    tree.SetInversion(true);
    tree.SetStream(&Source());
    tree.SetLengths(lengths.data(), symbolCount);
}

int CZip6Filter::DecodeSymbol(bool& isLiteral)
{
    isLiteral = Source().GetBits(1);
    if (isLiteral)
        return m_hasLiteralTree ? m_literals.ReadSymbol() : Source().GetBits(8);

    const int lowBits = Source().GetBits(m_plainDistanceBits);
    m_distance = (m_distances.ReadSymbol() << m_plainDistanceBits) + lowBits + 1;

    const int minLength = m_hasLiteralTree ? 3 : 2;
    const int code = m_lengths.ReadSymbol();
    return minLength + code + (code == kLengthCount - 1 ? Source().GetBits(8) : 0);
}
