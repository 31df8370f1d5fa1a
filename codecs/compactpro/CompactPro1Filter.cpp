/*
 * Makes the filter creatable at run time; the decoding is inherited.
 */
#include "codecs/compactpro/CompactPro1Filter.h"

IMPLEMENT_DYNCREATE(CCompactPro1Filter, CRunLengthFilter)
