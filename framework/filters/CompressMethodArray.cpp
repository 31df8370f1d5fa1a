/*
 * Holds a format's methods and looks them up by the bytes of their code. Listed methods are kept
 * alive by the table itself; unknown ones are made on demand, belong to whoever holds the returned
 * reference, and take themselves out through Remove when the last reference goes.
 */
#include "framework/filters/CompressMethodArray.h"

#include "resources/strings/files.h"

#include <algorithm>

namespace
{

CString DescribeCodeBytes(std::string_view bytes)
{
    // The text "-lh5-" is shown as it is, while the bytes 01 41 become "0141". A single space or
    // control byte switches the whole code to hexadecimal.
    if (std::all_of(bytes.begin(), bytes.end(), [](BYTE byte) { return byte > ' ' && byte < 0x80; }))
        return CString(bytes);
    CString text;
    for (const BYTE byte : bytes)
        text += FormatText("%02X", byte);
    return text;
}

} // namespace

CCompressMethodArray::~CCompressMethodArray()
{
    // An unknown method may outlive the table. Without this, its final release would call Remove
    // on a destroyed object.
    for (CCompressMethod* method : m_methods)
        method->m_owningArray = nullptr;
}

void CCompressMethodArray::Add(CCompressMethod* method)
{
    m_listed.emplace_back(method);
    Insert(method);
}

void CCompressMethodArray::Insert(CCompressMethod* method)
{
    m_methods.push_back(method);
    // The key is a view into the method's own code, so the entry must go before the method does.
    // When two methods share a code, emplace keeps the first; the second is still listed in
    // m_methods.
    if (method->GetKind() != MethodKind::Encryption)
        m_byCode.emplace(method->GetCodeBytes(), method);
}

void CCompressMethodArray::Remove(CCompressMethod* method)
{
    // Erased while the method still exists, because the key in the map points into it.
    m_byCode.erase(method->GetCodeBytes());
    m_methods.erase(std::ranges::find(m_methods, method));
}

CRefPtr<CCompressMethod> CCompressMethodArray::AddMethod(const CString& name, const CMethodCode& code,
                                                         int level, MethodKind kind)
{
    const auto method = MakeRef<CCompressMethod>(name, code, level, kind);
    Add(method);
    return method;
}

CRefPtr<CCompressMethod> CCompressMethodArray::AddMethod(UINT nameId, const CMethodCode& code, int level,
                                                         MethodKind kind)
{
    return AddMethod(LoadResourceString(nameId), code, level, kind);
}

CCompressMethod* CCompressMethodArray::Find(const CMethodCode& code) const
{
    const auto found = m_byCode.find(code.GetBytes());
    return found == m_byCode.end() ? nullptr : found->second;
}

CRefPtr<CCompressMethod> CCompressMethodArray::FindOrAddByCode(int code)
{
    if (CCompressMethod* method = Find(code))
        return method;
    // Without capabilities the method claims neither to decode nor to encode.
    return AddUnknown(code, FormatText("%i", code), 0);
}

CRefPtr<CCompressMethod> CCompressMethodArray::FindOrAddByCodeBytes(std::string_view bytes)
{
    const CMethodCode code(bytes);
    if (CCompressMethod* method = Find(code))
        return method;
    // It claims to decode, so that the attempt fails with the message that names it.
    return AddUnknown(code, DescribeCodeBytes(bytes), kCanDecode);
}

// Deliberately not put in m_listed: a reference there would keep the method alive for as long as
// the table. While it is in use, further lookups of the same code find this one, as its kind is
// Store and Insert therefore indexes it.
CRefPtr<CCompressMethod> CCompressMethodArray::AddUnknown(const CMethodCode& code, const CString& codeText,
                                                          UINT capabilities)
{
    const auto method = MakeRef<CCompressMethod>(FormatResourceString(IDS_METHOD_UNKNOWN, codeText), code, 0,
                                                 MethodKind::Store);
    method->SetCapabilities(capabilities);
    method->m_unknown = true;
    method->m_owningArray = this;
    Insert(method);
    return method;
}
