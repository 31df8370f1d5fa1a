#include "tests/app/views/PrintedPages.h"

#include <algorithm>
#include <map>

namespace
{

struct Piece
{
    int x;
    std::string text;
};

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context)
{
    auto& lines = *reinterpret_cast<std::map<int, std::vector<Piece>>*>(context);
    if (record->iType == EMR_EXTTEXTOUTW || record->iType == EMR_EXTTEXTOUTA)
    {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const char* base = reinterpret_cast<const char*>(record);
        std::string value;
        if (record->iType == EMR_EXTTEXTOUTW)
        {
            const auto* wide = reinterpret_cast<const wchar_t*>(base + text->emrtext.offString);
            const int length = static_cast<int>(text->emrtext.nChars);
            const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
            value.resize(static_cast<size_t>(size));
            WideCharToMultiByte(CP_ACP, 0, wide, length, value.data(), size, nullptr, nullptr);
        }
        else
        {
            value.assign(base + text->emrtext.offString, text->emrtext.nChars);
        }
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
