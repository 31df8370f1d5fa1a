#include "framework/executables/ObjectFile.h"

IMPLEMENT_DYNCREATE(CObjectFile, CFileFilter)
