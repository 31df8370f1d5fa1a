/*
 * Registers the filter with MFC's run-time class system for dynamic creation.
 */
#include "codecs/arc/ArcDLEFilter.h"

IMPLEMENT_DYNCREATE(CArcDLEFilter, CRunLengthFilter)
