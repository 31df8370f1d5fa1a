#pragma once

#include "platform/Sync.h"

// One lock for every image list and the drag image, which share the drawing state. Made on first use: lists
// may be made by static objects of other files.
inline CCriticalSection& ImageListLock()
{
    static CCriticalSection lock;
    return lock;
}
