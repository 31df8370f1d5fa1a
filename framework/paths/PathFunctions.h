#pragma once

#include "platform/String.h"

#include <optional>

// Joining, splitting and testing Windows paths. Positions are byte indices, and the trail byte of a
// double-byte character is never taken for a separator. A path that is too long makes a function fail; none
// is cut short.

// The system's path limit, the terminator included.
constexpr int kMaxPath = 260;

void TrimBlanks(CString& text);
void TrimBlanksW(std::wstring& text);
void Unquote(CString& text);
// Removes the last character when it is this one.
void RemoveTrailingChar(CString& text, char character);

// Ends a non-empty path with '\'. False when the path is too long to take one.
bool AddBackslash(CString& path);
// The extension includes its dot. False, and no change, when the result would be too long.
bool ReplaceExtension(CString& path, const CString& extension);
// Cuts the last component; a root keeps its '\'. False when there is nothing to cut.
bool RemoveFileSpec(CString& path);
// False when the path has no root.
bool StripToRoot(CString& path);
// False, and no change, when the result would be too long.
bool AppendPathComponent(CString& path, const CString& name);
// Reduces "path,index" to the path and gives the index.
int ParseIconLocation(CString& location);

// These give -1 when the character does not occur. A double-byte character has its lead byte in the low bits.
int FindCharEx(const CString& text, std::uint16_t character, bool doubleByte);
int FindChar(const CString& text, std::uint16_t character);
int FindCharIndex(const CString& text, char character);
// Before the end, where -1 is the end of the text.
int FindLastChar(const CString& text, int end, char character);

// The next '\', or the length.
int FindNextComponent(const CString& path, int start = 0);
// The last '\' before the end, or 0.
int FindPreviousSeparator(const CString& path, int end);
// The dot of the extension, or the length.
int FindExtension(const CString& path);
int FindFileName(const CString& path);
// Whether the position lies in the middle of a double-byte character.
bool IsAfterLeadByte(const CString& text, int position);

bool IsRelativePath(const CString& path);
bool IsUNCPath(const CString& path);
// "C:\", "\", "\\server" or "\\server\share".
bool IsRoot(const CString& path);
// "C:", or a server or a share with or without a trailing '\'.
bool IsRootOrShare(const CString& path);
bool FileExists(const CString& path);

// Resolves "." and "..", never rising above the root.
CString CanonicalizePath(const CString& path);
// The canonical path of a file as seen from a directory; empty when the two are too long to join.
CString CombinePath(const CString& directory, const CString& relative);
// The same with failure as false, which leaves the result as it was.
bool CombinePathBuffer(CString& result, const CString& directory, const CString& file);
// What RemoveFileSpec leaves; nothing when it cuts nothing.
std::optional<CString> GetDirectoryPart(CString path);
