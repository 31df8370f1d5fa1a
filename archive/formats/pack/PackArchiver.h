#pragma once

#include "archive/Archiver.h"

#include <span>

// A text that carries one file as it is, between a begin line and a line "end". Nothing registers these
// formats: they are made from their run-time classes.
class CPlainBeginEndArchiver : public CArchiver
{
    DECLARE_DYNAMIC(CPlainBeginEndArchiver)

public:
    CPlainBeginEndArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    bool CanSpan() const override { return true; }
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress) override;
    CString GetUnnamedEntryName() override { return "NoTitle"; }
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

    static void FillMethods(CCompressMethodArray& methods);
};

class CPackArchiver : public CPlainBeginEndArchiver
{
    DECLARE_DYNCREATE(CPackArchiver)

public:
    CCompressMethodArray* GetCompressMethods() const override;
};

class CSharArchiver : public CPlainBeginEndArchiver
{
    DECLARE_DYNCREATE(CSharArchiver)

public:
    CCompressMethodArray* GetCompressMethods() const override;
};

// A begin line, then a first line of uuencoded data that agrees with its length character.
bool IsPackBeginBlock(std::span<const BYTE> data);
