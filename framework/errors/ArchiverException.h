/*
 * Declares the exception for errors in an archive: an error number together with the path of the
 * file concerned. ThrowArchiverException takes the number and an optional file; whoever catches
 * the exception reads both back or asks for the message through the virtual GetMessageText.
 */
#pragma once

#include "framework/errors/TessaryException.h"

class CTessaryFile;

// Every value is written out, so adding or moving a name leaves the other numbers as they are.
// Zero belongs to no error.
enum class ArchiveError
{
    StartingDisk = 1,
    Integrity = 2,
    PackedData = 3,
    BlockHeader = 4,
    BlockType = 5,
    DistanceTooFar = 6,
    Signature = 7,
    PrematureEof = 8,
    BadEntry = 9,
    NoLocalEntry = 10,
    OffsetsDiffer = 11,
    BadFilter = 12,
    DistanceCode = 13,
    LiteralCode = 14,
    LengthCode = 15,
    StoredLength = 16,
    LiteralCount = 17,
    DistanceCount = 18,
    PackedTree = 19,
    TooManyDirectories = 20,
    TooManyFiles = 21,
    ArchiveComment = 22,
    FileComment = 23,
    NameExists = 24,
    NoMoreFiles = 25,
    NoArchiveHeader = 26,
    WrongKey = 27,
    TooManyBitLengths = 28,
    CrcMismatch = 29,
    BitLengthCount = 30,
    MissingBitLengths = 31,
    NoEncodedData = 32,
    Read = 33,
    ExpectedQuote = 34,
    ExpectedColon = 35,
    ExpectedEquals = 36,
    ContentType = 37,
    ContentDisposition = 38,
    LzwStack = 39,
    LzwCode = 40,
    UnknownKeyword = 41,
    DuplicateTag = 42,
    UnsupportedEncryption = 43,
    FileInsideFile = 44,
    OneFileRequired = 45,
    ExpectedSemicolon = 46,
    ExpectedSlash = 47,
    UnknownFormat = 48,
};

// Something wrong with an archive's contents, or a change that its format cannot hold.
class CArchiverException : public CTessaryException
{
    DECLARE_DYNAMIC(CArchiverException)

public:
    CArchiverException(ArchiveError code, const CTessaryFile* file);

    ArchiveError GetCode() const { return m_code; }
    // Of the offending file; empty when the error names none.
    const CString& GetPath() const { return m_path; }
    bool GetMessageText(CString& text) const override;

private:
    ArchiveError m_code;
    // Held as a string and not as the file pointer, so the path can still be read when the file
    // object is gone by the time of the catch.
    CString m_path;
};

// Being noreturn, it can end a function that returns a value without a dummy return after it.
[[noreturn]] void ThrowArchiverException(ArchiveError code, const CTessaryFile* file = nullptr);
