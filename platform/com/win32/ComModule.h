#pragma once

#include "platform/Types.h"
#include "platform/os/win32/Win32.h"

#include <atomic>
#include <span>
#include <vector>

struct IUnknown;

struct ComObjectEntry
{
    CLSID classId;
    // Outlives the module.
    IUnknown* classObject;
};

// The program as a COM local server: its class objects, its lock count and its entries in the registry.
class CComModule
{
public:
    // On the thread that runs the message loop, once OLE is initialised there.
    void Init(std::span<const ComObjectEntry> objects, HINSTANCE instance);

    // Applies a script of the resource type "REGISTRY". False when it is missing or fails.
    bool UpdateRegistryFromResource(UINT scriptId, bool registering) const;

    // For any number of clients. After a failure none is registered.
    bool RegisterClassObjects();
    void RevokeClassObjects();

    void Lock() { ++m_lockCount; }
    // The last one ends the message loop.
    void Unlock();

private:
    std::span<const ComObjectEntry> m_objects;
    HINSTANCE m_instance = nullptr;
    DWORD m_threadId = 0;
    std::atomic<int> m_lockCount = 0;
    std::vector<DWORD> m_registrations;
};
