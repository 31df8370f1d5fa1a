/*
 * Converts texts between UTF-8 and the ANSI code page, paths one name at a time. Decode records
 * each text that is not plain ASCII with its original bytes, and the encoding methods and
 * NeedsUtf8 look there, so the object that decoded an archive's names must also encode them. Since
 * the map is keyed by single names, a name keeps its original when the folders around it change.
 */
#include "archive/formats/Utf8TextCoder.h"

#include "platform/os/CodePage.h"

#include <algorithm>
#include <bit>

namespace
{

bool IsAscii(BYTE byte)
{
    return byte < 0x80;
}

bool IsContinuation(BYTE byte)
{
    return (byte & 0xC0) == 0x80;
}

bool IsWellFormed(std::string_view bytes)
{
    for (auto start = bytes.begin(); start != bytes.end();)
    {
        const auto end = std::find_if_not(start + 1, bytes.end(), IsContinuation);
        const BYTE lead = *start;
        const bool isLead = lead >= 0xC2 && lead <= 0xF4;
        // The leading one bits of the first byte give the length of the sequence: 0xC3 has two, so
        // exactly one continuation byte must follow. An ASCII byte has none, which max raises to
        // 1.
        if (!(IsAscii(lead) || isLead) || end - start != std::max(std::countl_one(lead), 1))
            return false;
        start = end;
    }
    return true;
}

CString DecodeCharacter(const std::string& sequence)
{
    const CString character = os::FromUtf8(sequence);
    // A character that the code page lacks does not survive the way there and back.
    if (os::ToUtf8(character) == sequence)
        return character;

    const BYTE lead = sequence[0];
    // The shift comes before the mask, which strips the length bits. E4 B8 AD gives 4, then 0x138,
    // then 0x4E2D, so the text is "#U4E2D".
    UINT number = lead & 0xFF >> std::countl_one(lead);
    for (const BYTE byte : sequence.substr(1))
        number = number << 6 | (byte & 0x3F);
    return FormatText("#U%04X", number);
}

// Bytewise, since the path may be in UTF-8; '/' is never the second byte of a character.
std::vector<CString> SplitPath(std::string_view path)
{
    std::vector<CString> names;
    for (std::size_t end; (end = path.find('/')) != path.npos; path.remove_prefix(end + 1))
        names.emplace_back(path.substr(0, end));
    // What follows the last '/' is a name even if empty, so "a/" gives "a" and "", and
    // TranslateNames restores the same slashes.
    names.emplace_back(path);
    return names;
}

CString TranslateNames(const CString& path, auto translate)
{
    CString result;
    for (const CString& name : SplitPath(path.View()))
        result += translate(name) + '/';
    return result.Left(result.GetLength() - 1);
}

} // namespace

CString CUtf8TextCoder::Decode(const CString& utf8)
{
    const std::string_view bytes = utf8.View();
    if (std::ranges::all_of(bytes, IsAscii))
        return utf8;

    CString text;
    for (auto start = bytes.begin(); start != bytes.end();)
    {
        const auto end = std::find_if_not(start + 1, bytes.end(), IsContinuation);
        text += DecodeCharacter({start, end});
        start = end;
    }
    m_originals[text] = utf8;
    return text;
}

CString CUtf8TextCoder::Encode(const CString& text) const
{
    const auto original = m_originals.find(text);
    return original != m_originals.end() ? original->second : CString(os::ToUtf8(text));
}

CString CUtf8TextCoder::DecodePath(const CString& utf8)
{
    return TranslateNames(utf8, [&](const CString& name) { return Decode(name); });
}

CString CUtf8TextCoder::EncodePath(const CString& path) const
{
    return TranslateNames(path, [&](const CString& name) { return Encode(name); });
}

bool CUtf8TextCoder::NeedsUtf8(const CString& path) const
{
    return !m_originals.empty() && std::ranges::any_of(SplitPath(path.View()), [&](const CString& name) {
        return m_originals.contains(name);
    });
}

CString CUtf8TextCoder::DecodeUnmarkedPath(const CString& path)
{
    return TranslateNames(
        path, [&](const CString& name) { return IsWellFormed(name.View()) ? Decode(name) : name; });
}

CString CUtf8TextCoder::EncodeUnmarkedPath(const CString& path) const
{
    return TranslateNames(
        path, [&](const CString& name) { return m_originals.contains(name) ? Encode(name) : name; });
}
