/*
 * Packs LZSS literals and matches into Deflate blocks and unpacks them again. When writing,
 * symbols collect in the writer until it is full; a block then goes out together with the plain
 * bytes it covers, which start where the previous block ended. When reading, bulk decoding first
 * makes sure that the reader is in a block, and goes on to a further stream if a subclass finds
 * one.
 */
#include "codecs/deflate/Zip8Filter.h"

#include "framework/files/TessaryFile.h"
#include "framework/utilities/TextDetection.h"

IMPLEMENT_DYNCREATE(CZip8Filter, CLZSSFilter)

namespace
{

constexpr int kFarMatchLimit = 10000;

} // namespace

CZip8Filter::CZip8Filter()
{
    SetPrefill(false);
    SetFarMatchLimit(kFarMatchLimit);
}

void CZip8Filter::Start()
{
    if (IsWritable())
        return;
    m_reader = std::make_unique<CDeflateReader>(Source(), GetEntry());
    // Decoding ahead shows whether there is any data: a position still at 0 means there is none,
    // and the end is set at once.
    DecodeAhead(1);
    if (GetDecodedPosition() == 0)
        SetEndOfData();
}

void CZip8Filter::AllocEncoderBuffers()
{
    CLZSSFilter::AllocEncoderBuffers();
    m_writer = std::make_unique<CDeflateWriter>(Source());
}

void CZip8Filter::EncodeLiteral(BYTE byte)
{
    if (m_writer->AddLiteral(byte))
        FlushBlock();
}

void CZip8Filter::EncodeLiterals(const BYTE* bytes, int count)
{
    // This position already counts the whole run, so a block that fills up midway ends before it.
    // At position 1000, with 300 bytes of which 200 were taken, the block ends at 900.
    const FileSize end = GetCodedPosition();
    while (count > 0)
    {
        const int taken = m_writer->AddLiterals(bytes, count);
        bytes += taken;
        count -= taken;
        if (m_writer->IsFull())
            FlushBlockUpTo(end - count);
    }
}

void CZip8Filter::EncodeMatch(int length, int distance)
{
    if (m_writer->AddMatch(length, distance))
        FlushBlock();
}

void CZip8Filter::FlushBlock()
{
    FlushBlockUpTo(GetCodedPosition());
}

void CZip8Filter::FlushBlockUpTo(FileSize end)
{
    const std::span<const BYTE> plain = LocateWindowBytes(m_blockStart, end);
    m_blockStart = end;

    // Line ends are converted in text, so one block that looks binary is enough to rule that out. Until then
    // a match copies only bytes that passed, so a control character would have to be among the literals.
    if (m_allText)
    {
        m_allText = !HasBinaryControl(m_writer->GetLiteralCounts()) &&
                    !AreTooManyHigh(CountHighBytes(plain), plain.size());
    }
    m_writer->WriteBlock(plain, IsEncoderDrained());
}

void CZip8Filter::OnCloseWrite()
{
    CLZSSFilter::OnCloseWrite();
    // The last block can still change the text verdict, so SetText has to come after it.
    FlushBlock();
    if (CTessaryFile* entry = GetEntry())
        entry->SetText(m_allText);
}

bool CZip8Filter::EnterBlock()
{
    while (!m_reader->IsInBlock())
    {
        if (m_reader->IsFinished() && !FindNextStream())
        {
            SignalEndOfData();
            return false;
        }
        m_reader->ReadBlockHeader();
    }
    return true;
}

void CZip8Filter::DecodeInPlace(CDecoderWindow& window, BYTE* end)
{
    if (EnterBlock())
        m_reader->ReadInPlace(window, end);
}

BYTE* CZip8Filter::DecodeInto(const CDecoderWindow& window, const BYTE* begin, BYTE* out, BYTE* end)
{
    return EnterBlock() ? m_reader->ReadInto(window, begin, out, end) : out;
}

int CZip8Filter::DecodeSymbol(bool& isLiteral)
{
    // Unlike the bulk paths, this does not enter a block itself. The distance is kept for
    // DecodeDistance, which is valid only after this call.
    const CDeflateReader::Token token =
        m_reader->IsInBlock() ? m_reader->ReadToken() : CDeflateReader::Token();
    isLiteral = token.isLiteral;
    m_distance = token.distance;
    return token.value;
}
