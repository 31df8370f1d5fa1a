/*
 * Parses a command from left to right: keyword, window handle, archive, then the arguments its
 * kind allows. A step that fails stops the parse, leaving the parts read so far in the result and
 * complete still false.
 */
#include "app/manager/ShellCommand.h"

#include "app/manager/DdeCommandReader.h"

#include <cstdio>

namespace
{

// Begins with the quote that closes the last argument, which ReadUntilQuote must therefore leave
// unread.
constexpr const char* kEnd = "\")]";
constexpr const char* kNext = "\",\"";

} // namespace

CShellCommand ParseShellCommand(const CString& text)
{
    CShellCommand command;
    CDdeCommandReader reader(text);
    if (reader.Take("[addtoarchive("))
        command.kind = CShellCommand::Add;
    else if (reader.Take("[extract("))
        command.kind = CShellCommand::Extract;
    else if (reader.Take("[test("))
        command.kind = CShellCommand::Test;
    else
        return command;

    CString handle;
    if (!reader.ReadUntil(',', handle))
    {
        command.kind = CShellCommand::None;
        return command;
    }
    unsigned int number = 0;
    // The text 1A2 becomes 0x1A2. Text that is no number, or a handle whose window is gone, leaves
    // the owner null.
    if (std::sscanf(handle, "%x", &number) == 1)
    {
        const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(number));
        command.owner = IsWindow(window) ? window : nullptr;
    }
    if (!reader.Take(",\"") || !reader.ReadUntilQuote(command.archive))
        return command;

    switch (command.kind)
    {
    case CShellCommand::Test:
        command.complete = reader.Take(kEnd);
        break;
    case CShellCommand::Extract:
        command.complete = reader.Take(kNext) && reader.ReadUntilQuote(command.destination) && reader.Take(kEnd);
        break;
    default:
        // No files at all is valid too: the loop ends at the first text that starts no further
        // argument, and kEnd must follow.
        while (reader.Take(kNext))
        {
            CString file;
            if (!reader.ReadUntilQuote(file))
                return command;
            command.files.push_back(file);
        }
        command.complete = reader.Take(kEnd);
        break;
    }
    return command;
}
