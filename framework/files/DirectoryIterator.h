#pragma once

#include "framework/files/TessaryFile.h"

// Goes through the children of a folder. Next comes first, also for the first item.
class CDirectoryIterator : public CObject
{
public:
    virtual bool Next() = 0;
    virtual CRefPtr<CTessaryFile> GetCurrent() const = 0;
};
