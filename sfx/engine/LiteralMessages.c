#include "sfx/engine/LiteralMessages.h"

#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"

const char* LiteralMessage(unsigned id)
{
    switch (id)
    {
    case IDS_SFX_READ_ERROR:
        return "Error reading from archive.";
    case IDS_SFX_NO_MEMORY:
        return "Couldn't allocate memory.";
#ifndef SFX_DOS
    case IDS_SFX_NOT_VERIFIED:
        return "Couldn't verify %s.";
    case IDS_SFX_REPLACE:
        return "%s exists. Replace?";
    case IDS_SFX_CREATE_FAILED:
        return "Couldn't create %s. Click OK to continue, or Cancel to exit immediately.";
#endif
#ifdef SFX_HAS_SETTINGS
    case IDS_SFX_INSTALL_FAILED:
        return "Install Failed. Bad download?";
    case IDS_SFX_UNZIPPING:
        return "Unzipping %s";
#endif
#ifdef SFX_FULL
    case IDS_SFX_PART_UNREADABLE:
        return "I/O Error. Can't read file. Please click OK to select another or click Cancel to exit.";
    case IDS_SFX_OPEN_PART:
        return "Please open part %i of archive.";
    case IDS_SFX_PART_FILTER:
        return "Zip Files|*.zip|All Files|*.*|";
    case IDS_SFX_INVALID_OPTION:
        return "Invalid option";
#endif
    default:
        return "Internal error. Bad download?";
    }
}

char* FormatLiteral(const char* format, const char* text)
{
    unsigned capacity = TextLength(format) + TextLength(text) + 1;
    char* message = (char*)Allocate(capacity);
    char* end = message;
    if (!message)
        return 0;
    while (*format && *format != '%')
        *end++ = *format++;
    if (*format)
    {
        AppendText(message, text, capacity);
        AppendText(message, format + 2, capacity);
    }
    return message;
}

void FatalMessageId(unsigned id)
{
    FatalMessage(LiteralMessage(id));
}
