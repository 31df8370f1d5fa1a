#pragma once

#include "archive/formats/uu/EncodedTextLines.h"
#include "framework/multipart/ChunkySearcher.h"

// Finds the encoded lines in one file of a posting split over several: the headers, greetings and signature
// around them are left out, so that the parts join into one encoded text.
class CEncodedPartSearcher : public CChunkySearcher
{
public:
    explicit CEncodedPartSearcher(EncodedLineTest test) : m_test(test) {}

    // A file that holds neither a begin line nor a full line is refused.
    bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length) override;

private:
    bool IsFirstLine(std::string_view line) const;
    bool ContinuesRun(std::string_view line) const;

    EncodedLineTest m_test;
};
