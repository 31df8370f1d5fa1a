/*
 * Keeps a storage method as a recipe of filter classes and turns it into live filters on request.
 * BuildDecoder and BuildEncoder both end in BuildFilters, which creates, opens and adds one new
 * filter per class, so one method can serve many chains. The caller still has to link the chain.
 */
#include "framework/filters/CompressMethod.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/filters/CompressMethodArray.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/IdentityFilter.h"

IMPLEMENT_DYNAMIC(CCompressMethodException, CMessageException)

// Numbers are kept as they lie in memory; every machine that we build for is little-endian.
CMethodCode::CMethodCode(int number) : m_bytes(reinterpret_cast<const char*>(&number), sizeof number) {}

int CMethodCode::GetNumber() const
{
    // Starting from zero matters for codes shorter than an int: the one-byte text "A" gives 65. Of
    // a longer text only the first bytes that fit count.
    int number = 0;
    m_bytes.copy(reinterpret_cast<char*>(&number), sizeof number);
    return number;
}

CCompressMethod::CCompressMethod(const CString& name, const CMethodCode& code, int level, MethodKind kind)
    : m_name(name), m_code(code), m_level(level), m_kind(kind)
{
}

void CCompressMethod::OnFinalRelease()
{
    // Only an unknown method has an owning array. It must leave that table before it is deleted,
    // since the table holds a plain pointer to it and a key that views its code bytes.
    if (m_owningArray)
        m_owningArray->Remove(this);
    delete this;
}

void CCompressMethod::AddFilterClass(const CRuntimeClass* filterClass, bool takesChecksum)
{
    // Taken before the push, so the size is the index that the new class is about to get.
    if (takesChecksum)
        m_checksumClassIndex = static_cast<int>(m_filterClasses.size());
    m_filterClasses.push_back(filterClass);
}

void CCompressMethod::BuildDecoder(CFilterManager& chain, std::unique_ptr<CCRCBase> checksum,
                                   CTessaryFile* entry) const
{
    BuildFilters(chain, 0, kModeRead, std::move(checksum), entry);
}

void CCompressMethod::BuildEncoder(CFilterManager& chain, const CCompressData* options,
                                   std::unique_ptr<CCRCBase> checksum, CTessaryFile* entry) const
{
    BuildFilters(chain, options ? options->GetLevel() : 0, kModeWrite, std::move(checksum), entry);
}

void CCompressMethod::BuildFilters(CFilterManager& chain, int level, UINT mode,
                                   std::unique_ptr<CCRCBase> checksum, CTessaryFile* entry) const
{
    // Thrown before anything is added, so the chain is left as it was.
    if (m_unknown)
        ThrowCompressMethodException(this);
    // A chain cannot be empty.
    const auto classes =
        m_filterClasses.empty() ? std::vector{RUNTIME_CLASS(CIdentityFilter)} : m_filterClasses;

    for (int i = 0; i < std::ssize(classes); ++i)
    {
        const CRefPtr<CFilter> filter = CreateObjectAs<CFilter>(classes[i]);
        if (!filter)
            ThrowArchiverException(ArchiveError::BadFilter, entry);
        // With two classes of a compression method, only the filter at index 1, the outermost,
        // reports to the entry. Encryption filters never do, since what they see is not the
        // entry's plain data.
        filter->SetReportsToEntry(m_kind != MethodKind::Encryption && i + 1 == std::ssize(classes));
        filter->Open(entry, level, mode);
        if (i == m_checksumClassIndex)
            filter->SetChecksum(std::move(checksum));
        chain.AddFilter(filter);
    }
}

void ThrowCompressMethodException(const CCompressMethod* method)
{
    throw new CCompressMethodException(IDS_ERR_UNKNOWN_METHOD, method->GetName());
}
