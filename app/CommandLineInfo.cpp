/*
 * Reads the arguments once from left to right into a CCommandLineInfo. A later command switch
 * replaces an earlier one, and unknown switches are skipped. What a plain argument means depends
 * on what came before it.
 */
#include "app/CommandLineInfo.h"

CCommandLineInfo ParseCommandLine(const std::vector<CString>& arguments)
{
    CCommandLineInfo info;
    // After "pt", the printer, the driver and the port.
    int printerValues = 0;
    for (size_t index = 1; index < arguments.size(); ++index)
    {
        const CString& argument = arguments[index];
        // The test for an empty argument comes first, so that its first character is not read.
        const bool isSwitch = !argument.IsEmpty() && (argument[0] == '-' || argument[0] == '/');
        if (isSwitch)
        {
            const CString name = argument.Mid(1);
            if (name.CompareNoCase("pt") == 0)
            {
                info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
                printerValues = 0;
            }
            else if (name.CompareNoCase("p") == 0)
                info.m_nShellCommand = CCommandLineInfo::FilePrint;
            else if (name.CompareNoCase("dde") == 0)
                info.m_nShellCommand = CCommandLineInfo::FileDDE;
            else if (name.CompareNoCase("Unregister") == 0 || name.CompareNoCase("Unregserver") == 0)
                info.m_nShellCommand = CCommandLineInfo::AppUnregister;
            else if (name.CompareNoCase("Embedding") == 0)
                info.m_bRunEmbedded = true;
            else if (name.CompareNoCase("Automation") == 0)
                info.m_bRunAutomated = true;
            continue;
        }
        if (info.m_strFileName.IsEmpty())
        {
            info.m_strFileName = argument;
            // Only the default becomes an open: after "/p", the file a.txt is still printed.
            if (info.m_nShellCommand == CCommandLineInfo::FileNew)
                info.m_nShellCommand = CCommandLineInfo::FileOpen;
        }
        else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && printerValues < 3)
        {
            // "/pt a.txt P D Q" gives the file a.txt, printer P, driver D and port Q; a further
            // plain argument is dropped.
            CString* values[] = {&info.m_strPrinterName, &info.m_strDriverName, &info.m_strPortName};
            *values[printerValues++] = argument;
        }
    }
    // Comes last so that it overrides the other switches and a file name, wherever they stood.
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        info.m_nShellCommand = CCommandLineInfo::FileNothing;
    return info;
}
