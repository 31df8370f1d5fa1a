/*
 * Reads the start of an entry for the text view and builds the command line for a virus scanner.
 * The two functions are independent and keep no state.
 */
#include "app/documents/EntryViewing.h"

#include "framework/streams/IOStream.h"

#include <algorithm>

std::string ReadTextViewStart(CIOStream& stream)
{
    std::string text(kTextViewLimit, '\0');
    int total = 0;
    // With full reads the total goes 8192, 16384, 24576, and the last piece is 7424 bytes. A short
    // read only moves the total on; zero or a negative result ends the loop with what was read.
    while (total < kTextViewLimit)
    {
        // The last piece only fills what is left, so that nothing is read past the limit.
        const int piece = std::min(kTextViewPiece, kTextViewLimit - total);
        const int read = stream.Read(text.data() + total, piece);
        if (read <= 0)
            break;
        total += read;
    }
    text.resize(static_cast<size_t>(total));
    return text;
}

CString MakeVirusScanCommandLine(const CString& program, const CString& arguments, const CString& copyPath)
{
    const CString line = program + " " + arguments;
    CString result;
    bool anyPlaceholder = false;
    int from = 0;
    for (int percent = line.Find('%'); percent >= 0; percent = line.Find('%', from))
    {
        result += line.Mid(from, percent - from);
        // A '%' at the very end stays as text and does not count as a placeholder, so the path is
        // still appended.
        if (percent + 1 >= line.GetLength())
        {
            result += "%";
            from = percent + 1;
            break;
        }
        anyPlaceholder = true;
        const char kind = line[percent + 1];
        // Other pairs are copied whole, "%%" included, and they too suppress the appended path. In
        // "%%d" the pair "%%" is consumed first, so the 'd' stays plain text.
        if (kind == 'd')
            result += copyPath;
        else if (kind == 'f')
            result += copyPath + "\\*.*";
        else
            result += line.Mid(percent, 2);
        from = percent + 2;
    }
    result += line.Mid(from);
    if (!anyPlaceholder)
        result += " " + copyPath;
    return result;
}
