#pragma once

#include "framework/files/TessaryFile.h"
#include "framework/filters/CompressMethod.h"

// Adds up a selection of entries for the Properties command, and finds what they have in common.
class CArchiveAccumulator
{
public:
    // With recurse, the contents of selected folders count too.
    explicit CArchiveAccumulator(bool recurse) : m_recurse(recurse) {}

    void Add(CTessaryFile* item);
    // On every selected item.
    void SetAttributes(UINT attributes, UINT mask);

    int GetFileCount() const { return m_fileCount; }
    int GetFolderCount() const { return m_folderCount; }
    int GetItemCount() const { return m_fileCount + m_folderCount; }
    int GetSelectionCount() const { return static_cast<int>(m_selection.size()); }

    // Of the sizes that are known.
    FileSize GetTotalSize() const { return m_totalSize; }
    FileSize GetTotalCompressedSize() const { return m_totalCompressedSize; }
    bool AreSizesKnown() const { return m_sizesKnown; }
    bool AreCompressedSizesKnown() const { return m_compressedSizesKnown; }

    bool IsSameMethod() const { return m_sameMethod; }
    // These three compare the selected items only.
    bool IsSameTime() const { return m_sameTime; }
    bool IsSameExtension() const { return m_sameExtension; }
    UINT GetAttributesAgree() const { return ~m_attributesAny | m_attributesAll; }
    UINT GetAttributesAny() const { return m_attributesAny; }

    // The selection must not be empty.
    CRefPtr<CTessaryFile> GetFirstItem() const { return m_selection.front(); }
    CRefPtr<CTessaryFile> GetFirstParent() const { return GetFirstItem()->GetParent(); }
    CRefPtr<CCompressMethod> GetFirstMethod() const { return GetFirstItem()->GetCompressMethod(); }
    CString GetFirstName() const { return GetFirstItem()->GetName(); }
    CString GetFirstComment() const { return GetFirstItem()->GetComment(); }
    CString GetFirstExtension() const { return GetFirstItem()->GetExtension(); }
    CTime GetFirstTime() const { return GetFirstItem()->GetTime(); }

private:
    void Accumulate(CTessaryFile* item);

    bool m_recurse;
    std::vector<CRefPtr<CTessaryFile>> m_selection;
    int m_fileCount = 0;
    int m_folderCount = 0;
    FileSize m_totalSize = 0;
    FileSize m_totalCompressedSize = 0;
    bool m_sizesKnown = true;
    bool m_compressedSizesKnown = true;
    bool m_sameMethod = true;
    bool m_sameTime = true;
    bool m_sameExtension = true;
    UINT m_attributesAny = 0;
    UINT m_attributesAll = ~0u;
};
