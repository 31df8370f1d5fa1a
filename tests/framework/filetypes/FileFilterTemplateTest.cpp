/*
 * Checks how a file type takes its names from a template string, and how it makes a filter
 * together with the container the filter works on. A test subclass hands in the string directly,
 * and a small model class with run-time type information serves as the container. A further test
 * reads whole files through a file view.
 */
#include "framework/filetypes/FilterRegistry.h"
#include "tests/support/Printers.h"
#include "tests/support/TestDirectory.h"

namespace
{

class CModel : public CObject, public CDataContainer
{
    DECLARE_DYNCREATE(CModel)
};

IMPLEMENT_DYNCREATE(CModel, CObject)

class CDescribedTemplate : public CFileFilterTemplate
{
public:
    explicit CDescribedTemplate(const CString& text) : CFileFilterTemplate(nullptr, nullptr), m_text(text) {}

private:
    // Replaces the loading of the string, so the names can be tested without a resource.
    CString LoadTemplateString() const override { return m_text; }

    CString m_text;
};

std::vector<CString> GetExtensions(const CFileFilterTemplate& type)
{
    std::vector<CString> extensions;
    // Next must succeed before an extension is read, also for the first one, so an empty list
    // skips the body.
    for (const auto iterator = type.CreateExtensionIterator(); iterator->Next();)
        extensions.push_back(iterator->GetExtension());
    return extensions;
}

TEST(FileFilterTemplate, TakesItsNamesFromTheTemplateString)
{
    // The parts are separated by line breaks and the extensions in the fifth by semicolons. There
    // is no seventh part, so the type name below is empty, not an error.
    const CDescribedTemplate type("title\ndocument\nnew\nfilter\n.lzh;.lha\nid");
    EXPECT_EQ(type.GetFileNewName(), "new");
    EXPECT_EQ(type.GetRegFileTypeId(), "id");
    EXPECT_EQ(type.GetRegFileTypeName(), "");
    EXPECT_EQ(type.GetFirstExtension(), ".lzh");
    EXPECT_EQ(GetExtensions(type), (std::vector<CString>{".lzh", ".lha"}));

    const CDescribedTemplate bare("title");
    EXPECT_EQ(bare.GetFirstExtension(), "");
    EXPECT_TRUE(GetExtensions(bare).empty());
}

TEST(FileFilterTemplate, BindsANewFilterToANewContainer)
{
    CFileFilterTemplate* type = RegisterFileFilterTemplate(RUNTIME_CLASS(CFileFilter), RUNTIME_CLASS(CModel));
    const auto [filter, container] = type->CreateFilter();
    ASSERT_TRUE(filter);
    // The new filter must be separate from the one the template keeps for itself.
    EXPECT_NE(filter.get(), type->GetFilter());
    EXPECT_EQ(type->GetCategoryBits(), 0u);

    // The last reference going must not delete it.
    filter->AddRef();
    // The count reaches zero here, yet the filter is used again on the next lines; its lifetime
    // belongs to the returned owner.
    EXPECT_EQ(filter->Release(), 0);
    EXPECT_EQ(filter->GetContainer(), container.get());
    EXPECT_EQ(container->GetFilter(), filter.get());

    // A class of the wrong kind on either side leaves the other side empty too, so no half of a
    // pair is handed out.
    EXPECT_FALSE(CFileFilterTemplate(RUNTIME_CLASS(CModel), RUNTIME_CLASS(CModel)).CreateFilter().container);
    EXPECT_FALSE(
        CFileFilterTemplate(RUNTIME_CLASS(CFileFilter), RUNTIME_CLASS(CFileFilter)).CreateFilter().filter);
}

TEST(FileView, ShowsTheWholeFileOrNothing)
{
    const CTestDirectory directory;
    directory.Write("file", "contents");
    directory.Write("empty", "");
    EXPECT_TRUE(
        std::ranges::equal(os::CFileView(directory.Path("file")).GetBytes(), std::string("contents")));
    EXPECT_TRUE(os::CFileView(directory.Path("empty")).GetBytes().empty());
    // A missing file gives the same empty view as an empty one, so a caller cannot tell them apart
    // from the bytes.
    EXPECT_TRUE(os::CFileView(directory.Path("missing")).GetBytes().empty());
}

} // namespace
