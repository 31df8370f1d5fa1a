#pragma once

#include "archive/Archiver.h"

// A Macintosh file in MacBinary: one member, its data fork. Not registered: it is opened by its class.
// It is only read.
class CMacBinaryArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CMacBinaryArchiver)

public:
    CMacBinaryArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    bool IsReadOnly() const override { return true; }

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
};
