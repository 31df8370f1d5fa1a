#pragma once

#include "framework/filetypes/DataContainer.h"
#include "framework/filetypes/FileFilter.h"
#include "framework/options/DocumentOptionMap.h"

class CDocExtensionIterator : public CObject
{
public:
    explicit CDocExtensionIterator(std::vector<CString> extensions) : m_extensions(std::move(extensions)) {}

    // Moves to the first extension, then to each further one; false after the last.
    bool Next() { return ++m_index < std::ssize(m_extensions); }
    CString GetExtension() const { return m_extensions[m_index]; }

private:
    std::vector<CString> m_extensions;
    int m_index = -1;
};

// One file type: the classes of its filter and of its container, its icon, names, extensions and options.
class CFileFilterTemplate : public CObject
{
public:
    struct IconLocation
    {
        CString modulePath;
        UINT resourceId = 0;
        bool hasIcon = false;
    };

    // A filter and a container that point to each other.
    struct BoundFilter
    {
        std::unique_ptr<CFileFilter> filter;
        std::unique_ptr<CDataContainer> container;
    };

    CFileFilterTemplate(const CRuntimeClass* filterClass, const CRuntimeClass* containerClass)
        : m_filterClass(filterClass), m_containerClass(containerClass)
    {
    }

    // The id also names the document template string with the names and extensions.
    void SetIconSource(HINSTANCE module, UINT resourceId);
    virtual IconLocation GetIconLocation() const { return m_icon; }

    const CRuntimeClass* GetFilterClass() const { return m_filterClass; }
    // The template's own instance.
    CFileFilter* GetFilter();
    const FormatDescriptor* GetDescriptor();
    // 0 for a filter without a descriptor.
    std::uint32_t GetCategoryBits();
    // Both are null when either cannot be made.
    BoundFilter CreateFilter() const;

    CString GetFileNewName() const { return GetText(Text::FileNewName); }
    CString GetFilterName() const { return GetText(Text::FilterName); }
    CString GetRegFileTypeId() const { return GetText(Text::RegFileTypeId); }
    CString GetRegFileTypeName() const { return GetText(Text::RegFileTypeName); }
    CString GetFirstExtension() const { return SplitText(GetText(Text::Extensions), ';').front(); }
    std::unique_ptr<CDocExtensionIterator> CreateExtensionIterator() const;

    bool GetBoolOption(const CString& name) const { return m_options.GetBool(name); }
    int GetIntOption(const CString& name) const { return m_options.GetInt(name); }
    std::uint32_t GetDwordOption(const CString& name) const { return m_options.GetDword(name); }
    CString GetStringOption(const CString& name) const { return m_options.GetString(name); }
    void SetBoolOption(const CString& name, bool value) { m_options.SetBool(name, value); }
    void SetIntOption(const CString& name, int value) { m_options.SetInt(name, value); }
    void SetDwordOption(const CString& name, std::uint32_t value) { m_options.SetDword(name, value); }
    void SetStringOption(const CString& name, const CString& value) { m_options.SetString(name, value); }

protected:
    virtual CString LoadTemplateString() const { return LoadResourceString(m_icon.resourceId); }

private:
    // The lines of the template string.
    enum class Text
    {
        FileNewName = 2,
        FilterName,
        Extensions,
        RegFileTypeId,
        RegFileTypeName
    };

    CString GetText(Text which) const;

    const CRuntimeClass* m_filterClass;
    const CRuntimeClass* m_containerClass;
    std::unique_ptr<CFileFilter> m_filter;
    IconLocation m_icon;
    CDocumentOptionMap m_options;
};
