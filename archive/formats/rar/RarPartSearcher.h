#pragma once

#include "framework/multipart/ChunkySearcher.h"

// The volumes of a RAR set: NAME.part1.rar, NAME.part2.rar, ... with as many digits as the first has, or
// NAME.rar, NAME.r00, NAME.r01, ... Every volume starts with the marker, so an unrelated file is refused.
class CRarPartSearcher : public CChunkySearcher
{
public:
    bool LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length) override;
    std::vector<CString> GuessNextNames(const CTessaryFile& lastPart) const override;
};
