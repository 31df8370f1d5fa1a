/*
 * Implements the runtime class through which a plain CFileFilter can be created.
 */
#include "framework/filetypes/FileFilter.h"

IMPLEMENT_DYNCREATE(CFileFilter, CObject)
