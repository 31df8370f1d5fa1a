#pragma once

#include "platform/String.h"

#include <map>
#include <string>

class CIOStream;

// The header block of a message, read strictly: folded lines joined, names in lower case.
class CMailHeaders
{
public:
    void Clear();
    void Set(const std::string& name, const std::string& value) { m_headers[name] = value; }
    bool IsEmpty() const { return m_headers.empty(); }
    bool HasKnownHeader() const;

    // Throws the archive errors of a value that breaks the grammar.
    void ParseContentType();
    // 0 text or none, 1 multipart, message, image, audio or video, 3 application, 7 another.
    int GetTopType();
    // By the subtype last parsed: 0 mixed, 1 plain, ... 12 basic, 13 another.
    int GetSubtypeKind() const;
    const std::string& GetSubtype() const { return m_subtype; }
    std::string GetParameter(const std::string& name);
    std::string GetHeader(std::string name) const;
    // The code of the mail format's method.
    int GetTransferEncoding() const;
    // 0 without the header, 256 for 1.0, 512 for another version.
    int GetMimeVersion() const;

    FileSize bodyPosition = 0;

private:
    std::map<std::string, std::string> m_headers;
    std::map<std::string, std::string> m_parameters;
    std::string m_type;
    std::string m_subtype;
};

// Reads a header block in blocks of 512 bytes, with its line ends folded to CR.
class CMailHeaderReader
{
public:
    explicit CMailHeaderReader(CIOStream& stream) : m_stream(stream) {}

    // False when there is no header block, or it names no known header. Damage is no error.
    bool ParseMessageHeaders(CMailHeaders& headers);

private:
    static constexpr int kBlockSize = 512;

    int ReadByte();
    int ReadChar();
    void UnreadChar(int c) { m_pushedBack.push_back(c); }
    // True when the header block ends after the line.
    bool ReadHeaderLine(std::string& line);
    void ReadHeaders(CMailHeaders& headers);
    bool AtEnd() const { return m_ended && m_left <= 0 && m_pushedBack.empty(); }

    CIOStream& m_stream;
    BYTE m_block[kBlockSize] = {};
    int m_cursor = 0;
    int m_left = 1;
    FileSize m_nextBlock = 0;
    bool m_ended = false;
    std::string m_pushedBack;
};
