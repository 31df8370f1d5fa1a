#pragma once

#include "platform/String.h"

class CIOStream;
class CTessaryFile;

// Knows how the parts of a multi-part file are named and where their data lies. A format with conventions of
// its own overrides these defaults. Part indices count from 0.
class CChunkySearcher
{
public:
    virtual ~CChunkySearcher() = default;

    // Finds the archive's data in a file whose stream stands at its start. False refuses the file as a
    // further part; the first part is taken, with that start and length, all the same.
    virtual bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length);

    // What the part after this one may be called, the likeliest first.
    virtual std::vector<CString> GuessNextNames(const CTessaryFile& lastPart) const;

    // By default ARC.ZIP has the parts ARC0.ZIP, ARC1.ZIP and so on.
    virtual CString MakePartName(const CString& baseName, int index, bool removable) const;
    // For the disk that takes the part.
    virtual CString GetVolumeLabel(int index) const;

    // The kind of self-extractor being written, on which part names may depend.
    void SetExtractorType(int type) { m_extractorType = type; }
    int GetExtractorType() const { return m_extractorType; }

private:
    int m_extractorType = 0;
};
