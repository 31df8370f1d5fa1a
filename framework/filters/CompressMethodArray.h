#pragma once

#include "framework/filters/CompressMethod.h"

#include <map>

// The methods of one format. Each format keeps its table in a static, filled on first use.
class CCompressMethodArray
{
public:
    CCompressMethodArray() = default;
    explicit CCompressMethodArray(void (*fill)(CCompressMethodArray&)) { fill(*this); }
    CCompressMethodArray(const CCompressMethodArray&) = delete;
    CCompressMethodArray& operator=(const CCompressMethodArray&) = delete;
    ~CCompressMethodArray();

    void Add(CCompressMethod* method);
    // Return the new method for the caller to configure.
    CRefPtr<CCompressMethod> AddMethod(const CString& name, const CMethodCode& code, int level,
                                       MethodKind kind);
    CRefPtr<CCompressMethod> AddMethod(UINT nameId, const CMethodCode& code, int level, MethodKind kind);

    // Never find an encryption method. A code that is not listed gets an "Unknown" method, so that its
    // entries can be listed and saved, though not read.
    CRefPtr<CCompressMethod> FindOrAddByCode(int code);
    CRefPtr<CCompressMethod> FindOrAddByCodeBytes(std::string_view bytes);

    int GetSize() const { return static_cast<int>(m_methods.size()); }
    CCompressMethod* GetAt(int index) const { return m_methods[index]; }
    auto begin() const { return m_methods.begin(); }
    auto end() const { return m_methods.end(); }

private:
    friend class CCompressMethod;

    CCompressMethod* Find(const CMethodCode& code) const;
    CRefPtr<CCompressMethod> AddUnknown(const CMethodCode& code, const CString& codeText, UINT capabilities);
    void Insert(CCompressMethod* method);
    void Remove(CCompressMethod* method);

    std::vector<CCompressMethod*> m_methods;
    // Each entry of an archive may have an unknown method of its own.
    std::map<std::string_view, CCompressMethod*> m_byCode;
    // Keeps all but the unknown ones alive.
    std::vector<CRefPtr<CCompressMethod>> m_listed;
};
