#pragma once

#include "platform/Object.h"
#include "platform/String.h"

// As stored in the registry, where every further number means Fixed too.
enum class DirectoryMode
{
    None = 0,
    LastUsed = 1,
    Fixed = 2
};

// Decides in which folder one kind of file dialog starts. It reads its registry section once, and keeps
// changes in memory until Save.
class CDirectoryController : public CObject
{
public:
    // The fallback, if any, acts for this controller while that has no folder of its own.
    CDirectoryController(const char* section, CDirectoryController* fallback);

    void Save() const;

    DirectoryMode GetMode() const { return m_mode; }
    void SetMode(DirectoryMode mode) { m_mode = mode; }
    // The fixed folder.
    const CString& GetDirectory() const { return m_fixedDirectory; }
    void SetDirectory(const CString& directory) { m_fixedDirectory = directory; }

    // Before a dialog opens. A folder that is gone changes nothing.
    void ChangeToDirectory() const;
    // After the user has chosen.
    void RememberCurrentDirectory();

private:
    CString m_section;
    CDirectoryController* m_fallback;
    DirectoryMode m_mode;
    CString m_fixedDirectory;
    CString m_lastDirectory;
};
