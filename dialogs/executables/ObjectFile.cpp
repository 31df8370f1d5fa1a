/*
 * Gives CObjectFile its runtime class, so it can be created dynamically.
 */
#include "dialogs/executables/ObjectFile.h"

IMPLEMENT_DYNCREATE(CObjectFile, CFileFilter)
