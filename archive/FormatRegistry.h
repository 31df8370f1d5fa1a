#pragma once

#include "archive/Archiver.h"

// The formats that can be recognised. Where several would accept a file, the one whose signature or line ends
// first wins, and among those the one registered first.

void RegisterArchiverClass(FormatSignature signature, bool atStartOnly, const CRuntimeClass* format);
// A format that is recognised by its lines.
void RegisterArchiverClass(const CRuntimeClass* format);
// Registers the format as its descriptor says: by its lines when it is a text format, else by each of its
// signatures, in their order, which count only at the start of a file when the descriptor says so.
void RegisterArchiverFromDescriptor(const CRuntimeClass* format);
void UnregisterArchiverClasses();

struct IdentifiedFormat
{
    // Null when nothing was recognised.
    const CRuntimeClass* format = nullptr;
    // For CArchiver::OpenArchive.
    FileSize offset = 0;
    bool foundByEnd = false;

    // Such as a self-extractor's program. Saving writes the archive alone.
    bool HasLeadingData() const { return offset != 0 || foundByEnd; }
};

// Looks at the first 120000 bytes, and further while a text format asks for it; failing that, at the end.
IdentifiedFormat IdentifyArchiveFormat(CIOStream& stream, CProgressManager* progress);

// Opens the file with the handler of its format; null when it is no archive.
CRefPtr<CArchiver> OpenRecognizedArchive(CTessaryFile* file, CProgressManager* progress);
