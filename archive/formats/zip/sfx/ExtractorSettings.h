#pragma once

#include "archive/Archiver.h"
#include "archive/formats/zip/sfx/ExtractorStubs.h"
#include "framework/streams/DataBuffer.h"

// What lies between an installer's stub and its archive: a header, and the archive's "SE" options deflated.
// Nothing in it looks like the beginning of an archive. Throws when the stub could not hold the options.
CDataBuffer BuildExtractorSettings(const CArchiver& archive, ExtractorType type);
