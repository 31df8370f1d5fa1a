#pragma once

#include "codecs/runlength/RunLengthExpander.h"
#include "framework/filters/Filter.h"

// Decodes the run-length code of CRunLengthExpander from its source, or from what NextCodedByte gives. A
// decoder delivers no more than the entry's size, if that is known.
class CRunLengthFilter : public CFilter
{
    DECLARE_DYNAMIC(CRunLengthFilter)

public:
    // What a code is that ends inside an escape, or before the entry's size when that is known.
    enum class CutCode
    {
        // The data just ends there.
        Ends,
        // ArchiveError::PrematureEof.
        IsCut
    };

    void Open(CTessaryFile* entry, int level, UINT mode) override;
    void Start() override;

protected:
    CRunLengthFilter(CRunLengthExpander::FirstRun firstRun, CutCode cutCode,
                     RunLengthEscape escape = CRunLengthExpander::kOneByteEscape);

    // The bytes of the run-length code: the source's. False at their end.
    virtual bool NextCodedByte(BYTE& byte);

    int DeviceRead(BYTE* buffer, int length, int alreadyDelivered) override;

private:
    // The number of copies of the expander's byte that comes next; 0 at the end of the code.
    int ExpandMore();

    CRunLengthExpander m_expander;
    CutCode m_cutCode;
    // Of the expander's byte, still to be delivered.
    int m_copies = 0;
};
