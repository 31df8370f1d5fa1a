#pragma once

#include "platform/window/win32/OleDataObject.h"

#include "platform/String.h"

#include <memory>

// Walks the files of a drop: each one's path and, where the drop names them, the name to give it.
class CShellItemsIterator
{
public:
    explicit CShellItemsIterator(COleDataObject* data) : m_data(data) {}
    ~CShellItemsIterator();
    CShellItemsIterator(const CShellItemsIterator&) = delete;
    CShellItemsIterator& operator=(const CShellItemsIterator&) = delete;

    // Moves to the next file; false after the last.
    bool Next();
    const CString& GetPath() const { return m_path; }
    // Empty when the drop gives no names.
    const CString& GetMappedName() const { return m_mappedName; }

private:
    void Start();

    COleDataObject* m_data;
    bool m_started = false;
    STGMEDIUM m_drop{};
    STGMEDIUM m_map{};
    const char* m_mapText = nullptr;
    const char* m_mapEnd = nullptr;
    UINT m_count = 0;
    UINT m_index = 0;
    CString m_path;
    CString m_mappedName;
};

std::unique_ptr<CShellItemsIterator> CreateShellItemsIterator(COleDataObject* data);
