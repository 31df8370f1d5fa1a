/*
 * Turns a file type's runtime classes and template string into filters and texts. Descriptor
 * queries share one filter made on first use; CreateFilter makes a new pair per call.
 */
#include "framework/filetypes/FileFilterTemplate.h"

#include "platform/os/Process.h"

void CFileFilterTemplate::SetIconSource(HINSTANCE module, UINT resourceId)
{
    m_icon = {os::GetExecutablePath(module), resourceId, true};
}

CFileFilter* CFileFilterTemplate::GetFilter()
{
    // After a failed creation the next call tries again.
    if (!m_filter)
        m_filter.reset(CreateObjectAs<CFileFilter>(m_filterClass));
    return m_filter.get();
}

const FormatDescriptor* CFileFilterTemplate::GetDescriptor()
{
    return GetFilter() ? m_filter->GetDescriptor() : nullptr;
}

std::uint32_t CFileFilterTemplate::GetCategoryBits()
{
    const FormatDescriptor* descriptor = GetDescriptor();
    return descriptor ? descriptor->categoryBits : 0;
}

CFileFilterTemplate::BoundFilter CFileFilterTemplate::CreateFilter() const
{
    BoundFilter bound;
    bound.filter.reset(CreateObjectAs<CFileFilter>(m_filterClass));
    bound.container.reset(CreateObjectAs<CDataContainer>(m_containerClass));
    if (!bound.filter || !bound.container)
        return {};
    // Moving the pair keeps these raw pointers valid, as the objects stay put.
    bound.container->SetFilter(bound.filter.get());
    bound.filter->SetContainer(bound.container.get());
    return bound;
}

std::unique_ptr<CDocExtensionIterator> CFileFilterTemplate::CreateExtensionIterator() const
{
    std::vector<CString> extensions = SplitText(GetText(Text::Extensions), ';');
    // Drops empty pieces: "a;;b" leaves a and b.
    std::erase(extensions, CString());
    return std::make_unique<CDocExtensionIterator>(std::move(extensions));
}

CString CFileFilterTemplate::GetText(Text which) const
{
    CString text;
    // Lines count from 0, so FileNewName, 2, picks the third; a missing line gives empty text.
    AfxExtractSubString(text, LoadTemplateString(), static_cast<int>(which));
    return text;
}
