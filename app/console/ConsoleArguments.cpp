/*
 * Parses what follows "/term" into a command letter, an archive name, further names and options.
 * ParseConsoleCommand walks the arguments and hands those with a '/' or '-' in front to
 * ParseConsoleOption, which may move the shared index on. A refusal prints its reason before it
 * returns, so the caller has nothing to add.
 */
#include "app/console/ConsoleArguments.h"

#include "app/console/ConsoleOutput.h"
#include "framework/utilities/Environment.h"

namespace
{

constexpr std::string_view kCommandLetters = "ADEFLMTUVX";
// Accepted without effect, so that scripts which give them keep working.
constexpr std::string_view kIdleOptions = "DMQVXY";

bool Refuse(const char* message)
{
    ConsolePrintLine(message);
    return false;
}

bool ParseArchiveType(const CString& name, ConsoleArguments& parsed)
{
    if (parsed.archiveType)
        return Refuse("Archive class can only be specified once.");
    // A null result means an unknown name, which the next line refuses.
    parsed.archiveType = FindArchiveType(name);
    return parsed.archiveType || Refuse("Unknown archive type specified.");
}

// Leaves the index at the last argument that it has used.
bool ParseConsoleOption(std::span<const CString> arguments, std::size_t& index, ConsoleArguments& parsed)
{
    // Letters can be joined, and 'T' takes the rest: "-rtzip" becomes "-RTZIP", sets recurse, then
    // looks up "ZIP".
    CString option = arguments[index];
    option.MakeUpper();
    for (int i = 1; i < option.GetLength(); ++i)
    {
        const CString rest = option.Mid(i + 1);
        switch (option[i])
        {
        case 'R':
            parsed.recurse = true;
            break;
        case 'T':
            return ParseArchiveType(rest, parsed);
        case 'G':
            // Its text, here or in the next argument, has no effect.
            if (rest.IsEmpty())
                ++index;
            // After a final "-G" the index is past the last argument, which ends the caller's
            // loop.
            return true;
        default:
            if (kIdleOptions.find(option[i]) == kIdleOptions.npos)
                return Refuse("Unknown option specified.");
        }
    }
    // A lone "-" or "/" gets here without a letter and is accepted without effect.
    return true;
}

} // namespace

std::optional<ConsoleArguments> ParseConsoleCommand(std::span<const CString> arguments)
{
    CString command = arguments.empty() ? CString() : arguments.front();
    command.MakeUpper();
    if (command.GetLength() != 1 || kCommandLetters.find(command[0]) == kCommandLetters.npos)
    {
        ShowConsoleUsage();
        return std::nullopt;
    }

    ConsoleArguments parsed;
    parsed.command = command[0];
    for (std::size_t index = 1; index < arguments.size(); ++index)
    {
        const CString& argument = arguments[index];
        if (argument[0] != '/' && argument[0] != '-')
            parsed.names.push_back(argument);
        else if (!ParseConsoleOption(arguments, index, parsed))
            return std::nullopt;
    }
    if (!parsed.names.empty())
    {
        // The first name is the archive wherever options stand; the others stay in names in their
        // order.
        parsed.archiveName = parsed.names.front();
        parsed.names.erase(parsed.names.begin());
    }
    return parsed;
}

void ShowConsoleUsage()
{
    ConsolePrintLine("Quorlen " + GetFileVersionText() + " (Quorlen32)");
    ConsolePrintLine("List of frequently used commands and switches. Use -? option for more help.");
}
