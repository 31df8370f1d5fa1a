/*
 * Holds the registered templates and the category objects, one per mask, for the whole program;
 * identification is passed on to the mask's category.
 */
#include "framework/filetypes/FilterRegistry.h"

#include <list>

namespace
{

// A list never moves its elements, so the returned addresses hold as it grows.
std::list<CFileFilterTemplate> g_templates;
std::map<std::uint32_t, CFilterCategory> g_categories;

} // namespace

CFileFilterTemplate* RegisterFileFilterTemplate(const CRuntimeClass* filterClass,
                                                const CRuntimeClass* containerClass)
{
    return &g_templates.emplace_back(filterClass, containerClass);
}

CFilterCategory* GetFilterCategory(std::uint32_t categoryMask)
{
    return &g_categories[categoryMask];
}

void ClearCategoryCache()
{
    // Pointers obtained from GetFilterCategory dangle after this.
    g_categories.clear();
}

CFileFilterTemplate* IdentifyFile(CIOStream* stream, std::uint32_t categoryMask)
{
    return GetFilterCategory(categoryMask)->Identify(stream);
}

std::unique_ptr<CFileFilterIterator> CreateFilterIterator(std::uint32_t)
{
    return std::make_unique<CFileFilterIterator>();
}
