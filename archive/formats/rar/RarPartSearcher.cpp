/*
 * Recognises a RAR volume by its leading marker and derives names for the volume after the last
 * one from that file's title and extension. Both naming schemes can fit the same file, so the
 * guesses come back as a list, with the counted-on title first. A name that fits neither gives an
 * empty list.
 */
#include "archive/formats/rar/RarPartSearcher.h"

#include "archive/formats/rar/RarRecords.h"
#include "framework/files/TessaryFile.h"
#include "framework/streams/IOStream.h"

#include <cctype>

namespace
{

// The digits at the end of a text, kept at their width when counted on.
CString IncrementDigits(const CString& text)
{
    std::string value(text.View());
    for (std::size_t i = value.size(); i-- > 0;)
    {
        // A carry runs leftwards over the nines: "09" becomes "10" and "199" becomes "200".
        if (value[i] != '9')
        {
            ++value[i];
            return CString(value);
        }
        value[i] = '0';
    }
    // Reached when every digit was a nine, so the text grows by one: "99" becomes "100".
    return CString("1" + value);
}

// The cast matters: isdigit is undefined for negative values, which a plain char above 127 can
// give.
std::size_t CountTrailingDigits(std::string_view text)
{
    std::size_t count = 0;
    while (count < text.size() && std::isdigit(static_cast<unsigned char>(text[text.size() - 1 - count])))
        ++count;
    return count;
}

} // namespace

bool CRarPartSearcher::LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length)
{
    start = 0;
    length = file->GetSize();
    BYTE marker[kRarMarkerSize] = {};
    return stream->ReadFully(marker, kRarMarkerSize) == kRarMarkerSize && IsRarMarker(marker);
}

std::vector<CString> CRarPartSearcher::GuessNextNames(const CTessaryFile& lastPart) const
{
    const CString title = lastPart.GetTitle();
    const CString extension = lastPart.GetExtension();
    std::vector<CString> names;
    const std::size_t digits = CountTrailingDigits(title.View());
    if (digits > 0)
    {
        const int stem = title.GetLength() - static_cast<int>(digits);
        names.push_back(title.Left(stem) + IncrementDigits(title.Mid(stem)) + '.' + extension);
    }
    // The first letter is taken from the extension itself, so its case is kept: "RAR" leads to
    // "R00", and "r09" to "r10".
    if (extension.CompareNoCase("rar") == 0)
        names.push_back(title + '.' + extension[0] + "00");
    else if (extension.GetLength() == 3 && CountTrailingDigits(extension.View()) == 2)
        names.push_back(title + '.' + extension[0] + IncrementDigits(extension.Mid(1)));
    return names;
}
