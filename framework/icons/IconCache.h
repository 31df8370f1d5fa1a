#pragma once

#include "framework/icons/PixelIcon.h"
#include "platform/String.h"
#include "resources/icon_ids.h"

#include <cstddef>

// How a file appears in a list.
struct FileTypeInfo
{
    CString displayName;
    CString typeText;
    CRefPtr<CPixelIcon> icon;
};

// The names and icons of file types, as the system's registry has them. The types asked for last are
// remembered. For the user interface's thread only.
class CIconCache
{
public:
    // Names an icon: a file or module and a number in it.
    struct indexKey
    {
        CString name;
        int number = 0;

        bool operator==(const indexKey& other) const { return number == other.number && name == other.name; }
        std::size_t Hash() const { return static_cast<std::size_t>(name.GetLength() ^ number); }
    };

    // The size is in pixels, 16 or 32.
    static FileTypeInfo GetFileInfo(const CString& path, int iconSize);
    // The extension with or without its dot; the title is the name before it.
    static FileTypeInfo GetTypeInfo(const CString& extension, const CString& title, int iconSize);
    // A program file, whose icon is the program's own picture of programs. Read afresh each time.
    static FileTypeInfo GetExeTypeInfo(const CString& path);

    // One of the program's own icons in all its sizes, shared by everyone who asks for it.
    static CRefPtr<CPixelIcon> GetProgramIcon(UINT resourceId);
};

// The program that opens files of the name's type, without quotes and arguments. Empty for programs and for
// types without an open command.
CString GetAssociatedProgram(const CString& fileName);
