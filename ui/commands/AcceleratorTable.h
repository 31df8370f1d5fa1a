#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <memory>
#include <vector>

class CCommandInfo;
class CRegistryDirectory;

// The keys of one command, copied out of a table.
class CAcceleratorIterator : public CObject
{
public:
    bool Next() { return ++m_index < static_cast<int>(m_keys.size()); }
    ACCEL GetCurrent() const { return m_keys[static_cast<size_t>(m_index)]; }
    void Add(const ACCEL& key) { m_keys.push_back(key); }

private:
    std::vector<ACCEL> m_keys;
    int m_index = -1;
};

// An editable copy of an accelerator table. A handle, when the table has one, always matches the records:
// every edit destroys it, and the next query that needs one builds it again.
class CAcceleratorTable : public CRefCountedObject
{
public:
    CAcceleratorTable() = default;
    ~CAcceleratorTable() override;

    bool CreateHandle();
    // The caller owns the handle; null when none can be built.
    HACCEL Detach();
    bool CopyFromHandle(HACCEL handle);
    bool LoadFromResource(HINSTANCE instance, const char* name);
    // Leaves the table alone when the value cannot be read.
    bool ReadRegistry(CRegistryDirectory* directory, const char* valueName);
    bool WriteRegistry(CRegistryDirectory* directory, const char* valueName) const;

    std::unique_ptr<CAcceleratorIterator> GetKeysForCommand(UINT commandId) const;
    bool FindCommand(UINT commandId, ACCEL& key) const;
    // The text of the command's first key ("Ctrl+S"), as every menu shows it; empty without one.
    CString GetKeyText(UINT commandId) const;
    // Removes the first record of the key, whatever its command.
    void RemoveKey(const ACCEL& key);
    // Gives the key to the command. A key leads to one command only, so it leaves any command that had it.
    void AddKey(UINT commandId, const ACCEL& key);
    // The registered command that the key runs, or null.
    CCommandInfo* FindCommandForKey(const ACCEL& key) const;

    bool Translate(HWND window, MSG* message);
    bool IsAccelerator(const MSG* message, WORD* command);
    int GetEntryCount();

    const std::vector<ACCEL>& GetRecords() const { return m_records; }

private:
    void DestroyHandle();

    HACCEL m_handle = nullptr;
    std::vector<ACCEL> m_records;
};
