#pragma once

#include "platform/os/win32/Win32.h"

#include <ole2.h>

// Reads the data that a drag or the clipboard offers. It holds one reference on the system's data object while
// attached.
class COleDataObject
{
public:
    COleDataObject() = default;
    ~COleDataObject() { Release(); }
    COleDataObject(const COleDataObject&) = delete;
    COleDataObject& operator=(const COleDataObject&) = delete;

    // Takes a reference of its own.
    void Attach(IDataObject* data);
    void Release();
    IDataObject* GetIDataObject() const { return m_data; }

    bool IsDataAvailable(CLIPFORMAT format) const;
    // The data in global memory, which the caller owns; null when it is not offered so.
    HGLOBAL GetGlobalData(CLIPFORMAT format) const;
    // The medium, which the caller hands to ReleaseStgMedium; false when the format is not offered so.
    bool GetData(CLIPFORMAT format, STGMEDIUM* medium) const;

private:
    IDataObject* m_data = nullptr;
};
