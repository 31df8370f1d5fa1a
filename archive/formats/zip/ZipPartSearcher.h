#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/multipart/ChunkySearcher.h"

// The parts of ZIP archives. We name them DATA.ZIP, DATA2.ZIP, DATA3.ZIP; other programs DATA.Z01, DATA.Z02,
// DATA.ZIP.
class CZipPartSearcher : public CChunkySearcher
{
public:
    // The flag is looked at whenever a part is named.
    explicit CZipPartSearcher(const bool& makesExtractor) : m_makesExtractor(makesExtractor) {}

    CString MakePartName(const CString& baseName, int index, bool removable) const override;
    CString GetVolumeLabel(int index) const override;

    std::vector<CString> GuessNextNames(const CTessaryFile& lastPart) const override;
    // Refuses what cannot be the next part: an archive of its own, or the last part while others are missing.
    bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length) override;

private:
    bool IsNumberedByExtension() const;

    const bool& m_makesExtractor;
    CString m_firstName;
    int m_partsFound = 0;
};

// Guesses it or asks for it. Throws ArchiveError::PrematureEof when it is not to be had.
CRefPtr<CTessaryFile> FindFirstZipPart(const CTessaryFile& lastPart, int lastIndex,
                                       CProgressManager* progress);
