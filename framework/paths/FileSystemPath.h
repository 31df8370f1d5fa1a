#pragma once

#include "platform/String.h"

#include <memory>

// A path text with '\' separators. Titles and extensions are split at the last '.' of the whole path, folders
// included.
class CFileSystemPath
{
public:
    CFileSystemPath() = default;
    explicit CFileSystemPath(const CString& text) : m_text(text) {}

    const CString& GetText() const { return m_text; }
    void Set(const CString& text) { m_text = text; }
    std::unique_ptr<CFileSystemPath> Clone() const { return std::make_unique<CFileSystemPath>(*this); }

    CString GetFileName() const;
    CString GetTitle() const;
    // Without the dot.
    CString GetExtension() const;
    // Without a trailing '\', except after a drive.
    CString GetDirectory() const;
    CString GetWithSeparator(char separator) const;

    // Takes only the last component of the name.
    void SetFileName(const CString& name);
    // The extension has no dot.
    void SetExtension(const CString& extension);
    void PrependDirectory(const CString& directory);

private:
    CString m_text;
};
