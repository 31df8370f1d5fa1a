#pragma once

#include "framework/files/TessaryFile.h"

enum class ChangeCode
{
    Created = 0,
    Deleted = 1,
    Renamed = 2,
    // An archive was opened or closed on the file.
    Subarchive = 6
};

enum class NotifyMode
{
    None = 0,
    PostToWindow = 1
};

// One batch of changes, oldest first. Next comes first, also for the first change.
class CFSChangeIterator : public CObject
{
public:
    virtual bool Next() = 0;
    virtual CRefPtr<CTessaryFile> GetFile() const = 0;
    virtual ChangeCode GetChangeCode() const = 0;
};

// Collects the changes of a file system for a view, which takes them in batches.
class CFSChangeList : public CRefCountedObject
{
public:
    // Has the message posted to the window, with this list as its LPARAM, when changes have waited for the
    // delay.
    virtual void SetNotifyTarget(NotifyMode mode, HWND window, UINT message, int delayMs) = 0;
    virtual std::unique_ptr<CFSChangeIterator> TakeChanges() = 0;
};
