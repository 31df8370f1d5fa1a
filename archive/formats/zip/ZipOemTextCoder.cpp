#include "archive/formats/zip/ZipOemTextCoder.h"

#include "platform/os/CodePage.h"

namespace
{

// Bytewise: '/' is never the second byte of a character.
std::vector<CString> SplitPath(const CString& path)
{
    return SplitText(path, '/');
}

} // namespace

CString CZipOemTextCoder::Decode(const CString& oem)
{
    CString text = os::FromOem(oem.View());
    // Two names may look the same here, and the entry that keeps the name is the first one.
    if (os::ToOem(text) != oem.View())
        m_originals.try_emplace(text, oem);
    return text;
}

std::optional<CString> CZipOemTextCoder::Encode(const CString& text) const
{
    if (const auto original = m_originals.find(text); original != m_originals.end())
        return original->second;
    if (const std::optional<std::string> oem = os::ToOem(text))
        return CString(*oem);
    return {};
}

CString CZipOemTextCoder::DecodePath(const CString& oem)
{
    CString path;
    bool first = true;
    for (const CString& name : SplitPath(oem))
    {
        path += (first ? "" : "/") + Decode(name);
        first = false;
    }
    return path;
}

std::optional<CString> CZipOemTextCoder::EncodePath(const CString& path) const
{
    CString result;
    bool first = true;
    for (const CString& name : SplitPath(path))
    {
        const std::optional<CString> oem = Encode(name);
        if (!oem)
            return {};
        result += (first ? "" : "/") + *oem;
        first = false;
    }
    return result;
}
