#pragma once

#include "codecs/runlength/RunLengthFilter.h"

// Compact Pro's run-length method, which every fork went through: 0x81 0x82 N makes N copies of the byte
// before it in all, 0x81 0x82 0x00 stands for 0x81 0x82 themselves, and an 0x81 before any other byte for
// itself. A run before any byte repeats zeros, and data that ends inside an escape or before the size that
// the header gives is cut. Only decodes.
class CCompactPro1Filter : public CRunLengthFilter
{
    DECLARE_DYNCREATE(CCompactPro1Filter)

public:
    CCompactPro1Filter()
        : CRunLengthFilter(CRunLengthExpander::FirstRun::RepeatsZero, CutCode::IsCut,
                           CRunLengthExpander::kCompactProEscape)
    {
    }
};
