#include "archive/ArchiverLibrary.h"

CArchiverLibrary* GetArchiverLibrary()
{
    static CArchiverLibrary library;
    return &library;
}
