#include "platform/com/win32/Registrar.h"

#include "platform/os/Registry.h"
#include "platform/os/win32/Win32.h"

#include <algorithm>
#include <charconv>
#include <shlwapi.h>

namespace
{

enum class Removal
{
    IfEmpty,
    Never,
    Forced
};

struct ScriptValue
{
    CString name;
    os::RegistryValue data;
};

struct ScriptKey
{
    CString name;
    Removal removal = Removal::IfEmpty;
    std::vector<ScriptValue> values;
    std::vector<ScriptKey> subkeys;
};

struct MalformedScript
{
};

HKEY FindRoot(const CString& name)
{
    const std::pair<const char*, HKEY> roots[] = {
        {"HKCR", os::kClassesRoot}, {"HKCU", os::kCurrentUser}, {"HKLM", os::kLocalMachine}};
    for (const auto& [rootName, root] : roots)
    {
        if (name.CompareNoCase(rootName) == 0)
            return root;
    }
    throw MalformedScript();
}

class CScriptParser
{
public:
    CScriptParser(const CString& script, const CString& modulePath) : m_rest(script), m_modulePath(modulePath)
    {
        m_rest.TrimLeft();
    }

    std::vector<std::pair<HKEY, ScriptKey>> ReadRoots()
    {
        std::vector<std::pair<HKEY, ScriptKey>> roots;
        while (!m_rest.IsEmpty())
        {
            ScriptKey key = ReadKey();
            roots.emplace_back(FindRoot(key.name), std::move(key));
        }
        return roots;
    }

private:
    ScriptKey ReadKey()
    {
        ScriptKey key;
        if (Accept("NoRemove"))
            key.removal = Removal::Never;
        else if (Accept("ForceRemove"))
            key.removal = Removal::Forced;
        key.name = ReadText();
        // It would stand for the parent, which is not this script's to remove.
        if (key.name.IsEmpty())
            throw MalformedScript();
        if (Accept("="))
            key.values.push_back({{}, ReadData()});
        if (Accept("{"))
        {
            while (!Accept("}"))
                ReadMember(key);
        }
        return key;
    }

    void ReadMember(ScriptKey& key)
    {
        if (!Accept("val"))
            return key.subkeys.push_back(ReadKey());
        const CString name = ReadText();
        if (!Accept("="))
            throw MalformedScript();
        key.values.push_back({name, ReadData()});
    }

    os::RegistryValue ReadData()
    {
        if (Accept("s"))
            return {os::ValueType::String, std::string(ReadText().View()) + '\0'};
        if (!Accept("d"))
            throw MalformedScript();
        const CString digits = ReadText();
        const char* const end = digits.GetString() + digits.GetLength();
        std::uint32_t number = 0;
        if (const auto result = std::from_chars(digits, end, number);
            result.ec != std::errc() || result.ptr != end)
            throw MalformedScript();
        return {os::ValueType::Dword, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
    }

    CString ReadText()
    {
        if (m_rest.IsEmpty())
            throw MalformedScript();
        CString text = m_rest[0] == '\'' ? TakeQuoted() : TakeWord();

        constexpr std::string_view kModule = "%MODULE%";
        for (int at = 0; (at = text.Find(kModule.data(), at)) >= 0; at += m_modulePath.GetLength())
            text = text.Left(at) + m_modulePath + text.Mid(at + kModule.size());
        return text;
    }

    CString TakeQuoted()
    {
        CString text;
        for (;;)
        {
            const int close = m_rest.Find('\'', 1);
            if (close < 0)
                throw MalformedScript();
            text += m_rest.Mid(1, close - 1);
            const bool doubled = m_rest[close + 1] == '\'';
            Skip(close + 1);
            if (!doubled)
                return text;
            text += '\'';
        }
    }

    CString TakeWord()
    {
        const CString word = PeekWord();
        Skip(word.GetLength());
        return word;
    }

    bool Accept(const char* word)
    {
        if (PeekWord().CompareNoCase(word) != 0)
            return false;
        TakeWord();
        return true;
    }

    CString PeekWord() const
    {
        const int end = m_rest.FindOneOf(" \t\r\n");
        return end < 0 ? m_rest : m_rest.Left(end);
    }

    void Skip(int length)
    {
        m_rest = m_rest.Mid(length);
        m_rest.TrimLeft();
    }

    CString m_rest;
    const CString& m_modulePath;
};

bool Register(HKEY parent, const ScriptKey& key);
bool Unregister(HKEY parent, const ScriptKey& key);

bool RegisterContents(HKEY handle, const ScriptKey& key)
{
    return std::ranges::all_of(key.values,
                               [&](const ScriptValue& value) {
                                   return os::SetValue(handle, value.name, value.data) == os::kSuccess;
                               }) &&
           std::ranges::all_of(key.subkeys,
                               [&](const ScriptKey& subkey) { return Register(handle, subkey); });
}

bool Register(HKEY parent, const ScriptKey& key)
{
    if (key.removal == Removal::Forced)
        SHDeleteKeyA(parent, key.name);
    os::KeyHandle handle;
    return os::OpenKey(parent, key.name, true, handle) == os::kSuccess && RegisterContents(handle.get(), key);
}

bool UnregisterContents(HKEY handle, const ScriptKey& key)
{
    for (const ScriptValue& value : key.values)
        os::DeleteValue(handle, value.name);
    return std::ranges::all_of(key.subkeys,
                               [&](const ScriptKey& subkey) { return Unregister(handle, subkey); });
}

bool Unregister(HKEY parent, const ScriptKey& key)
{
    os::KeyHandle handle;
    if (const os::Error error = os::OpenKey(parent, key.name, false, handle))
        return error == os::kErrorFileNotFound;
    if (key.removal == Removal::Forced)
        return SHDeleteKeyA(parent, key.name) == ERROR_SUCCESS;
    if (!UnregisterContents(handle.get(), key))
        return false;

    CString subkey;
    const bool stays =
        key.removal == Removal::Never || os::GetFirstSubkey(handle.get(), subkey) == os::kSuccess;
    return stays || os::DeleteKey(parent, key.name) == os::kSuccess;
}

} // namespace

bool ApplyRegistryScript(const CString& script, const CString& modulePath, bool registering)
{
    try
    {
        return std::ranges::all_of(CScriptParser(script, modulePath).ReadRoots(), [&](const auto& root) {
            return (registering ? RegisterContents : UnregisterContents)(root.first, root.second);
        });
    }
    catch (const MalformedScript&)
    {
        return false;
    }
}
