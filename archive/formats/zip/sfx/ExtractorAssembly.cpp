// What CZipArchiver writes in front of an archive to make it a self-extractor. See sfx/README.md.

#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zip/sfx/ExtractorException.h"
#include "archive/formats/zip/sfx/ExtractorSettings.h"
#include "framework/multipart/ChunkyFileStream.h"
#include "sfx/engine/SfxLayout.h"

namespace
{

// A stub searches no further for the first local header.
constexpr int kLastHeaderOffset16 = SFX_SEARCH_LIMIT_16 - SFX_SIGNATURE_SIZE;
constexpr int kLastHeaderOffset32 = SFX_SEARCH_LIMIT_32 - SFX_SIGNATURE_SIZE;

// With the spanning marker, and any name that a stub can create.
constexpr int kRoomForFirstHeader = 512;

CDataBuffer AssembleStub(const CArchiver& archive, UINT id)
{
    const std::span<const BYTE> program = LoadExtractorStub(id);
    CDataBuffer stub(program.data(), static_cast<int>(program.size()));
    const ExtractorType type = GetExtractorType(id);
    if (IsInstaller(type))
        stub.AppendBuffer(BuildExtractorSettings(archive, type));

    // The spanning marker may come in between.
    if (stub.GetLength() + kZipSignatureSize >
        (type == ExtractorType::Installer32 ? kLastHeaderOffset32 : kLastHeaderOffset16))
        ThrowExtractorException(IDS_ERR_SFX_SETTINGS_TOO_LARGE);
    return stub;
}

} // namespace

void CZipArchiver::WriteExtractorStub(CIOStream& stream, const CDocumentOptionMap& options)
{
    m_makesExtractor = options.GetBool("MakeExtractor");
    if (!m_makesExtractor)
        return;
    // Measuring comes first, so the user is asked once, and before any disk is touched.
    if (stream.IsCountingOnly())
        m_extractorStub = AssembleStub(*this, ChooseExtractorId(options));

    // A stub searches only its own file.
    auto* const parts = dynamic_cast<CChunkyFileStream*>(&stream);
    if (parts && parts->IsSplitting() &&
        parts->GetRoomInPart() < m_extractorStub.GetLength() + kRoomForFirstHeader)
        ThrowExtractorException(IDS_ERR_SFX_PART_TOO_SMALL);
    stream.Write(m_extractorStub.GetData(), m_extractorStub.GetLength());
}
