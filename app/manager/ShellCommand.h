#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <vector>

// One of the DDE commands that the shell extension sends: add files to an archive, extract it, or test it.
//   [addtoarchive(HANDLE,"ARCHIVE"[,"FILE"]...)]
//   [extract(HANDLE,"ARCHIVE","DESTINATION")]    an empty destination asks for each member
//   [test(HANDLE,"ARCHIVE")]
// HANDLE is the owner window in hexadecimal. An empty archive path lets the user choose an open archive.
struct CShellCommand
{
    enum Kind
    {
        None,
        Add,
        Extract,
        Test
    };

    Kind kind = None;
    HWND owner = nullptr;
    CString archive;
    CString destination;
    std::vector<CString> files;
    // The text ended as the grammar says; otherwise the command does nothing.
    bool complete = false;
};

// Kind None when the text is none of the three commands; `complete` false when it is one, but malformed.
CShellCommand ParseShellCommand(const CString& text);
