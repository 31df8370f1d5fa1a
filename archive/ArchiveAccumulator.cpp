/*
 * Gathers totals and common traits in one pass as entries are added, so the getters need no walk
 * of their own. Add compares the selected item itself, then Accumulate counts it and, if asked to,
 * its descendants.
 */
#include "archive/ArchiveAccumulator.h"

void CArchiveAccumulator::Add(CTessaryFile* item)
{
    // Must come first: the comparisons below read the front of the selection, which for the first
    // item is that item itself.
    m_selection.emplace_back(item);
    m_sameTime = m_sameTime && item->GetTime() == GetFirstTime();
    m_sameExtension = m_sameExtension && item->GetExtension() == GetFirstExtension();
    m_attributesAny |= item->GetAttributes();
    // Attributes 0x21 and 0x20 give any 0x21 and all 0x20, so GetAttributesAgree clears only bit
    // 0x01.
    m_attributesAll &= item->GetAttributes();
    Accumulate(item);
}

void CArchiveAccumulator::Accumulate(CTessaryFile* item)
{
    ++(item->IsDirectory() ? m_folderCount : m_fileCount);
    m_sameMethod = m_sameMethod && item->GetCompressMethod() == GetFirstMethod();

    if (item->IsSizeKnown())
        m_totalSize += item->GetSize();
    else
        m_sizesKnown = false;
    if (item->IsCompressedSizeKnown())
        m_totalCompressedSize += item->GetCompressedSize();
    else
        m_compressedSizesKnown = false;

    if (m_recurse)
    {
        for (CTessaryFile* child : item->GetChildren())
            Accumulate(child);
    }
}

void CArchiveAccumulator::SetAttributes(UINT attributes, UINT mask)
{
    for (CTessaryFile* item : m_selection)
        item->SetAttributes(attributes, mask);
}
