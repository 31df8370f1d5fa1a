#pragma once

#include "platform/Types.h"

#include <compare>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// To GCC for Windows, plain "printf" means the system's older dialect; clang knows no other name.
#ifdef __clang__
#define PRINTF_LIKE(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define PRINTF_LIKE(formatIndex, firstArgument)                                                              \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#endif

// Text in the ANSI code page. Lengths and indices count bytes; searches and case changes step by whole
// characters, so the trail byte of a double-byte character is never taken for a '\' or a letter.
class CString
{
public:
    CString() = default;
    CString(const char* text) : m_text(text ? text : "") {}
    CString(const char* text, int length) : m_text(text, length) {}
    explicit CString(char character, int repeat = 1) : m_text(repeat, character) {}
    explicit CString(std::string_view text) : m_text(text) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    const char* GetString() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    std::string_view View() const { return m_text; }

    // The index may be the length, which gives the terminator.
    char GetAt(int index) const { return m_text[index]; }
    char operator[](int index) const { return m_text[index]; }
    void SetAt(int index, char character) { m_text[index] = character; }

    // Where the character after the one at this index starts.
    int NextIndex(int index) const;

    // Room for at least this many bytes and a terminator, until ReleaseBuffer.
    char* GetBuffer(int minLength);
    // A length of -1 ends the text at the buffer's first NUL.
    void ReleaseBuffer(int length = -1);

    CString& operator+=(const CString& text);
    CString& operator+=(const char* text);
    CString& operator+=(char character);

    // Counts and positions beyond the text are cut to it.
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first, int count = std::numeric_limits<int>::max()) const;

    // The searches give a byte index or -1.
    int Find(char character, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int FindOneOf(const char* characters) const;
    int ReverseFind(char character) const;

    void Replace(char oldCharacter, char newCharacter);
    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();

    int Compare(const char* other) const { return View().compare(other); }
    int CompareNoCase(const char* other) const;

    void Format(const char* format, ...) PRINTF_LIKE(2, 3);
    // Leaves the text empty and answers false when the string tables lack the id.
    bool LoadString(UINT id);

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const char* b) { return a.m_text == b; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b)
    {
        return a.m_text <=> b.m_text;
    }

    friend CString operator+(CString a, const CString& b) { return std::move(a += b); }
    friend CString operator+(CString a, const char* b) { return std::move(a += b); }
    friend CString operator+(CString a, char b) { return std::move(a += b); }
    friend CString operator+(const char* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(char a, const CString& b) { return CString(a) + b; }

private:
    std::string m_text;
};

template <>
struct std::hash<CString>
{
    std::size_t operator()(const CString& text) const { return std::hash<std::string_view>()(text.View()); }
};

CString FormatText(const char* format, ...) PRINTF_LIKE(1, 2);

// The parts between the separators, empty ones included.
std::vector<CString> SplitText(const CString& text, char separator);

// The index-th part of a text such as a document template string; false and empty when there is none.
bool AfxExtractSubString(CString& result, const CString& text, int index, char separator = '\n');

CString LoadResourceString(UINT id);

// A string of the string tables with every "%1" and "%2" replaced.
CString FormatResourceString(UINT id, const char* first, const char* second = "");
