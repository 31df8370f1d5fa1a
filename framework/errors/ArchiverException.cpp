#include "framework/errors/ArchiverException.h"

#include "framework/files/TessaryFile.h"

IMPLEMENT_DYNAMIC(CArchiverException, CTessaryException)

namespace
{

constexpr std::pair<ArchiveError, UINT> kMessages[] = {
    {ArchiveError::StartingDisk, IDS_ERR_STARTING_DISK},
    {ArchiveError::Integrity, IDS_ERR_INTEGRITY},
    {ArchiveError::PackedData, IDS_ERR_PACKED_DATA},
    {ArchiveError::BlockHeader, IDS_ERR_BLOCK_HEADER},
    {ArchiveError::BlockType, IDS_ERR_BLOCK_TYPE},
    {ArchiveError::DistanceTooFar, IDS_ERR_DISTANCE_TOO_FAR},
    {ArchiveError::Signature, IDS_ERR_SIGNATURE},
    {ArchiveError::PrematureEof, IDS_ERR_PREMATURE_EOF},
    {ArchiveError::BadEntry, IDS_ERR_BAD_ENTRY},
    {ArchiveError::NoLocalEntry, IDS_ERR_NO_LOCAL_ENTRY},
    {ArchiveError::OffsetsDiffer, IDS_ERR_OFFSETS_DIFFER},
    {ArchiveError::BadFilter, IDS_ERR_PACKED_DATA},
    {ArchiveError::DistanceCode, IDS_ERR_DISTANCE_CODE},
    {ArchiveError::LiteralCode, IDS_ERR_LITERAL_CODE},
    {ArchiveError::LengthCode, IDS_ERR_LENGTH_CODE},
    {ArchiveError::StoredLength, IDS_ERR_STORED_LENGTH},
    {ArchiveError::LiteralCount, IDS_ERR_LITERAL_COUNT},
    {ArchiveError::DistanceCount, IDS_ERR_DISTANCE_COUNT},
    {ArchiveError::PackedTree, IDS_ERR_PACKED_TREE},
    {ArchiveError::TooManyDirectories, IDS_ERR_TOO_MANY_DIRECTORIES},
    {ArchiveError::TooManyFiles, IDS_ERR_TOO_MANY_FILES},
    {ArchiveError::ArchiveComment, IDS_ERR_ARCHIVE_COMMENT},
    {ArchiveError::FileComment, IDS_ERR_FILE_COMMENT},
    {ArchiveError::NameExists, IDS_ERR_NAME_EXISTS},
    {ArchiveError::NoMoreFiles, IDS_ERR_NO_MORE_FILES},
    {ArchiveError::NoArchiveHeader, IDS_ERR_NO_ARCHIVE_HEADER},
    {ArchiveError::WrongKey, IDS_ERR_WRONG_KEY},
    {ArchiveError::TooManyBitLengths, IDS_ERR_TOO_MANY_BIT_LENGTHS},
    {ArchiveError::CrcMismatch, IDS_ERR_CRC_MISMATCH},
    {ArchiveError::BitLengthCount, IDS_ERR_BIT_LENGTH_COUNT},
    {ArchiveError::MissingBitLengths, IDS_ERR_MISSING_BIT_LENGTHS},
    {ArchiveError::NoEncodedData, IDS_ERR_NO_ENCODED_DATA},
    {ArchiveError::Read, IDS_ERR_READ},
    {ArchiveError::ExpectedQuote, IDS_ERR_EXPECTED_QUOTE},
    {ArchiveError::ExpectedColon, IDS_ERR_EXPECTED_COLON},
    {ArchiveError::ExpectedEquals, IDS_ERR_EXPECTED_EQUALS},
    {ArchiveError::ContentType, IDS_ERR_CONTENT_TYPE},
    {ArchiveError::ContentDisposition, IDS_ERR_CONTENT_DISPOSITION},
    {ArchiveError::LzwStack, IDS_ERR_LZW_STACK},
    {ArchiveError::LzwCode, IDS_ERR_LZW_CODE},
    {ArchiveError::UnknownKeyword, IDS_ERR_UNKNOWN_KEYWORD},
    {ArchiveError::DuplicateTag, IDS_ERR_DUPLICATE_TAG},
    {ArchiveError::UnsupportedEncryption, IDS_ERR_UNSUPPORTED_ENCRYPTION},
    {ArchiveError::FileInsideFile, IDS_ERR_FILE_INSIDE_FILE},
    {ArchiveError::OneFileRequired, IDS_ERR_ONE_FILE_REQUIRED},
    {ArchiveError::ExpectedSemicolon, IDS_ERR_EXPECTED_SEMICOLON},
    {ArchiveError::ExpectedSlash, IDS_ERR_EXPECTED_SLASH},
    {ArchiveError::UnknownFormat, IDS_ERR_UNKNOWN_FORMAT},
};

} // namespace

CArchiverException::CArchiverException(ArchiveError code, const CTessaryFile* file)
    : m_code(code), m_path(file ? file->GetPath('\\') : CString())
{
}

bool CArchiverException::GetMessageText(CString& text) const
{
    for (const auto& [code, stringId] : kMessages)
    {
        if (code == m_code)
        {
            text = FormatResourceString(stringId, m_path);
            return true;
        }
    }
    return false;
}

void ThrowArchiverException(ArchiveError code, const CTessaryFile* file)
{
    throw new CArchiverException(code, file);
}
