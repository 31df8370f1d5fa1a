/*
 * Turns pax header text into key and value pairs and back, and takes single values out of the
 * list. Decoding appends to the caller's list in the order of the text, which lets TakePaxValue
 * give the last of several equal keys. Malformed text ends in a BlockHeader exception, except in
 * TryParsePaxNumber, on which ParsePaxNumber is built.
 */
#include "archive/formats/tar/PaxRecords.h"

#include "framework/errors/ArchiverException.h"

#include <charconv>

void DecodePaxRecords(std::string_view text, PaxRecords& records)
{
    // Some writers count the padding as part of the text.
    while (!text.empty() && text[0] != '\0')
    {
        const std::size_t blank = text.find(' ');
        const std::int64_t length = ParsePaxNumber(text.substr(0, blank));
        if (length <= 0 || length > std::ssize(text))
            ThrowArchiverException(ArchiveError::BlockHeader);
        const std::string_view line = text.substr(0, static_cast<std::size_t>(length));
        // The search starts at the blank, so a length too short to reach past it finds no '=' and
        // throws.
        const std::size_t equals = line.find('=', blank);
        if (equals == line.npos || !line.ends_with('\n'))
            ThrowArchiverException(ArchiveError::BlockHeader);

        records.push_back({std::string(line.begin() + blank + 1, line.begin() + equals),
                           std::string(line.begin() + equals + 1, line.end() - 1)});
        text.remove_prefix(line.size());
    }
}

std::string EncodePaxRecords(const PaxRecords& records)
{
    std::string text;
    for (const auto& [key, value] : records)
    {
        // The length counts its own digits.
        const std::string rest = ' ' + key + '=' + value + '\n';
        // Adding the digits can lengthen the number itself, so the search goes upwards: a rest of
        // 98 bytes tries 100, which would need 3 + 98 = 101, and settles at 101.
        std::size_t length = rest.size();
        while (length != std::to_string(length).size() + rest.size())
            ++length;
        text += std::to_string(length) + rest;
    }
    return text;
}

std::optional<std::string> TakePaxValue(PaxRecords& records, std::string_view key)
{
    std::string value;
    for (const PaxRecord& record : records)
    {
        if (record.key == key)
            value = record.value;
    }
    std::erase_if(records, [&](const PaxRecord& record) { return record.key == key; });
    return value.empty() ? std::nullopt : std::optional(value);
}

std::int64_t ParsePaxNumber(std::string_view text)
{
    const std::optional<std::int64_t> value = TryParsePaxNumber(text);
    if (!value)
        ThrowArchiverException(ArchiveError::BlockHeader);
    return *value;
}

std::optional<std::int64_t> TryParsePaxNumber(std::string_view text)
{
    const char* const end = text.data() + text.size();
    std::int64_t value = 0;
    // Parsing may stop only at the end or at a point: "1700000000.25" gives 1700000000, while
    // "12a", an empty text and a number beyond 64 bits give null.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || (stop != end && *stop != '.'))
        return {};
    return value;
}
