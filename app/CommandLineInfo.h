#pragma once

#include "platform/String.h"

#include <vector>

// What the command line asks of the windows: the file to open or print, or a start by the shell for DDE.
struct CCommandLineInfo
{
    enum Kind
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing
    };

    Kind m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
};

// The arguments after the program's name. A switch begins with '-' or '/': "p" prints, "pt" prints to the
// printer, driver and port that follow, "dde" is the shell's start for DDE; the first other argument is the file.
CCommandLineInfo ParseCommandLine(const std::vector<CString>& arguments);
