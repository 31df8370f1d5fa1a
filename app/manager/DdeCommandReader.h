#pragma once

#include "platform/String.h"

// Reads the shell's DDE commands, such as [open("C:\a.zip")], from the front. Every text is compared exactly.
class CDdeCommandReader
{
public:
    explicit CDdeCommandReader(const CString& text) : m_text(text) {}

    // True, and past it, when the rest begins with `prefix`.
    bool Take(const char* prefix);
    bool StartsWith(const char* prefix) const;
    // The text up to the next '"', which stays unread; false, with nothing read, when there is none.
    bool ReadUntilQuote(CString& value);
    // The text up to the next `delimiter`, which stays unread; false when there is none.
    bool ReadUntil(char delimiter, CString& value);
    CString GetRest() const { return m_text.Mid(m_position); }

private:
    CString m_text;
    int m_position = 0;
};
