#pragma once

#include "framework/filetypes/FileFilterTemplate.h"

// The list of file-type templates. Files are recognised by the archive formats' registry and by asking
// filters in turn, so categories index nothing and iterators yield nothing.

class CFilterCategory : public CObject
{
public:
    CFileFilterTemplate* Identify(CIOStream*) const { return nullptr; }
};

class CFileFilterIterator : public CObject
{
public:
    bool Next() { return false; }
    CFileFilter* GetCurrent() const { return nullptr; }
};

// The template lives until the program ends.
CFileFilterTemplate* RegisterFileFilterTemplate(const CRuntimeClass* filterClass,
                                                const CRuntimeClass* containerClass);

// The same object for the same mask, until ClearCategoryCache.
CFilterCategory* GetFilterCategory(std::uint32_t categoryMask);
void ClearCategoryCache();

CFileFilterTemplate* IdentifyFile(CIOStream* stream, std::uint32_t categoryMask);
std::unique_ptr<CFileFilterIterator> CreateFilterIterator(std::uint32_t categoryMask);
