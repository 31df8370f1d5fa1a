#pragma once

#include "framework/errors/TessaryException.h"
#include "platform/RefPtr.h"

class CCRCBase;
class CCompressData;
class CCompressMethodArray;
class CFilterManager;
class CTessaryFile;

enum class MethodKind
{
    Compression = 1,
    Encryption = 2,
    Store = 3
};

constexpr UINT kCanDecode = 1;
constexpr UINT kCanEncode = 2;

// The bytes by which a format's headers name a method: a number, or a text such as "-lh5-".
class CMethodCode
{
public:
    CMethodCode(int number);
    explicit CMethodCode(std::string_view bytes) : m_bytes(bytes) {}

    int GetNumber() const;
    std::string_view GetBytes() const { return m_bytes; }
    bool operator==(const CMethodCode&) const = default;

private:
    std::string m_bytes;
};

// One way in which a format stores an entry's data, with the filters that implement it.
class CCompressMethod : public CRefCountedObject
{
public:
    // The level ranks the method among those of its format; 0 does not compress.
    CCompressMethod(const CString& name, const CMethodCode& code, int level, MethodKind kind);

    const CString& GetName() const { return m_name; }
    int GetCode() const { return m_code.GetNumber(); }
    std::string_view GetCodeBytes() const { return m_code.GetBytes(); }
    int GetLevel() const { return m_level; }
    MethodKind GetKind() const { return m_kind; }

    // kCanDecode unless set.
    UINT GetCapabilities() const { return m_capabilities; }
    void SetCapabilities(UINT capabilities) { m_capabilities = capabilities; }
    bool CanDecode() const { return m_capabilities & kCanDecode; }
    bool CanEncode() const { return m_capabilities & kCanEncode; }

    // The settings that the encoder offers.
    void AddLevelName(const CString& name) { m_levelNames.push_back(name); }
    const std::vector<CString>& GetLevelNames() const { return m_levelNames; }

    // Innermost first. One of them may take the archive's checksum.
    void AddFilterClass(const CRuntimeClass* filterClass, bool takesChecksum);

    // Add the method's filters to a chain. Checksum, entry and options may be null.
    void BuildDecoder(CFilterManager& chain, std::unique_ptr<CCRCBase> checksum, CTessaryFile* entry) const;
    void BuildEncoder(CFilterManager& chain, const CCompressData* options, std::unique_ptr<CCRCBase> checksum,
                      CTessaryFile* entry) const;

protected:
    void OnFinalRelease() override;

private:
    friend class CCompressMethodArray;

    void BuildFilters(CFilterManager& chain, int level, UINT mode, std::unique_ptr<CCRCBase> checksum,
                      CTessaryFile* entry) const;

    CString m_name;
    CMethodCode m_code;
    int m_level;
    MethodKind m_kind;
    UINT m_capabilities = kCanDecode;
    std::vector<CString> m_levelNames;
    std::vector<const CRuntimeClass*> m_filterClasses;
    int m_checksumClassIndex = -1;

    // A method for a code that the format does not list. It stays in its table only while it is in use.
    bool m_unknown = false;
    CCompressMethodArray* m_owningArray = nullptr;
};

// Data is stored with a method that the format does not list.
class CCompressMethodException : public CMessageException
{
    DECLARE_DYNAMIC(CCompressMethodException)

public:
    using CMessageException::CMessageException;
};

[[noreturn]] void ThrowCompressMethodException(const CCompressMethod* method);
