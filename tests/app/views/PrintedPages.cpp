/*
 * Turns printed output back into lines of text that a test can compare. Both readers gather pieces
 * of text in a map keyed by their y position, sort each line by x and join its pieces with " | ".
 * ReadMetafileLines gets the pieces from the text records that CollectText is handed, while
 * ReadPostScriptPages scans the file line by line and starts a new map for each page. Pieces share
 * a line only when their y values are equal.
 */
#include "tests/app/views/PrintedPages.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace
{

// A run of text and where it starts; its y is the key of the map that holds it.
struct Piece
{
    int x;
    std::string text;
};

// Called for each record of the metafile; context is the map of lines. Records that are not text
// are passed over, and the result 1 keeps the enumeration going.
int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context)
{
    auto& lines = *reinterpret_cast<std::map<int, std::vector<Piece>>*>(context);
    if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA)
    {
        // The ANSI and wide records have the same layout, so one type reads both; only the
        // characters behind offString differ.
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const char* base = reinterpret_cast<const char*>(record);
        std::string value;
        if (record->iType == EMR_EXTTEXTOUTW)
        {
            // offString counts bytes from the start of the record, so it is added to a char
            // pointer before the cast.
            const auto* wide = reinterpret_cast<const wchar_t*>(base + text->emrtext.offString);
            const int length = static_cast<int>(text->emrtext.nChars);
            // The first call only measures. As the length is passed in, no terminator is needed in
            // the record and none is counted in the size.
            const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
            value.resize(static_cast<size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, wide, length, value.data(), size, nullptr, nullptr);
        }
        else
        {
            value.assign(base + text->emrtext.offString, text->emrtext.nChars);
        }
        // A text call may carry no characters, for instance to fill a background, and would
        // otherwise add a blank column.
        if (!value.empty())
            lines[text->emrtext.ptlReference.y].push_back({text->emrtext.ptlReference.x, value});
    }
    return 1;
}

} // namespace

std::vector<std::string> ReadMetafileLines(HENHMETAFILE metafile)
{
    std::map<int, std::vector<Piece>> lines;
    EnumEnhMetaFile(nullptr, metafile, CollectText, &lines, nullptr);
    std::vector<std::string> result;
    // The map runs from the smallest y upwards, which puts the top line first. Pieces "Size" at x
    // 200 and "Name" at x 10 become "Name | Size".
    for (auto& [y, pieces] : lines)
    {
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
        std::string line;
        for (const Piece& piece : pieces)
            line += (line.empty() ? "" : " | ") + piece.text;
        result.push_back(line);
    }
    return result;
}

namespace
{

// Letters are their own glyph names, so a name of one character is returned as it is. Digits and
// signs are looked up, and an unknown name gives '?', which keeps the length of the text and shows
// up in a comparison.
char GlyphCharacter(const std::string& name)
{
    static const std::map<std::string, char> names = {
        {"space", ' '},        {"zero", '0'},        {"one", '1'},         {"two", '2'},        {"three", '3'},
        {"four", '4'},         {"five", '5'},        {"six", '6'},         {"seven", '7'},      {"eight", '8'},
        {"nine", '9'},         {"period", '.'},      {"comma", ','},       {"colon", ':'},      {"semicolon", ';'},
        {"slash", '/'},        {"backslash", '\\'},  {"parenleft", '('},   {"parenright", ')'}, {"percent", '%'},
        {"hyphen", '-'},       {"underscore", '_'},  {"plus", '+'},        {"equal", '='},      {"bracketleft", '['},
        {"bracketright", ']'}, {"at", '@'},          {"numbersign", '#'},  {"ampersand", '&'},  {"asterisk", '*'},
        {"quotesingle", '\''}, {"quotedbl", '"'},    {"less", '<'},        {"greater", '>'},    {"question", '?'},
        {"exclam", '!'},
    };
    if (name.size() == 1)
        return name[0];
    const auto found = names.find(name);
    return found == names.end() ? '?' : found->second;
}

} // namespace

std::vector<std::vector<std::string>> ReadPostScriptPages(const std::string& postScript)
{
    std::vector<std::vector<std::string>> pages;
    // Wine's driver turns the page so that y grows downwards, as on the screen.
    std::map<int, std::vector<Piece>> lines;
    // Points at the last piece inside a vector of the map. It is set again after every push_back,
    // which may move the pieces, and reset when the map is cleared.
    Piece* run = nullptr;
    auto finishPage = [&] {
        std::vector<std::string> page;
        for (auto& [y, pieces] : lines)
        {
            std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
            std::string line;
            for (const Piece& piece : pieces)
            {
                // A moveto that no glyph follows leaves an empty piece, which must not add a
                // separator or a line.
                if (!piece.text.empty())
                    line += (line.empty() ? "" : " | ") + piece.text;
            }
            if (!line.empty())
                page.push_back(line);
        }
        pages.push_back(page);
        lines.clear();
        run = nullptr;
    };
    bool inPage = false;
    size_t start = 0;
    while (start < postScript.size())
    {
        size_t end = postScript.find('\n', start);
        // A last line without a newline runs to the end of the text; start then passes the size
        // and ends the loop.
        if (end == std::string::npos)
            end = postScript.size();
        const std::string line = postScript.substr(start, end - start);
        start = end + 1;
        // The colon matters: it keeps a "%%Pages:" count from being taken for a page. What comes
        // before the first page is skipped.
        if (line.rfind("%%Page:", 0) == 0)
        {
            if (inPage)
                finishPage();
            inPage = true;
            continue;
        }
        if (!inPage)
            continue;
        if (line.rfind("%%Trailer", 0) == 0)
        {
            finishPage();
            inPage = false;
            continue;
        }
        int x = 0;
        int y = 0;
        char word[16] = {};
        if (std::sscanf(line.c_str(), "%d %d %15s", &x, &y, word) == 3 && std::string(word) == "moveto")
        {
            auto& pieces = lines[y];
            pieces.push_back({x, {}});
            run = &pieces.back();
            continue;
        }
        // In "/space glyphshow" the blank is found at 6, so the five characters from 1 on are the
        // name "space".
        const size_t show = line.find(" glyphshow");
        if (run && line.size() > 1 && line[0] == '/' && show != std::string::npos)
            run->text += GlyphCharacter(line.substr(1, show - 1));
    }
    // Reached with a page still open only if no trailer closed it, so the last page is added once
    // either way.
    if (inPage)
        finishPage();
    return pages;
}
