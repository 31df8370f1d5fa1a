#pragma once

#include "codecs/runlength/RunLengthFilter.h"

// The run-length stage of ARC: a byte, 0x90 and a count n stand for n copies of the byte; 0x90 and 0 for one
// 0x90. Decoding only: no ARC method is written.
//
// It is the last filter of every method, so the entry's size is its own: padding after the last code of the
// stage below may stand for more. A run before any byte repeats zeros, and a stream that ends inside an
// escape just ends, as ARC's own readers have it.
class CArcDLEFilter : public CRunLengthFilter
{
    DECLARE_DYNCREATE(CArcDLEFilter)

public:
    CArcDLEFilter() : CRunLengthFilter(CRunLengthExpander::FirstRun::RepeatsZero, CutCode::Ends) {}
};
