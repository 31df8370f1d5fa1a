#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The contents of a pax extended header: lines of the form "LENGTH KEY=VALUE". Bad ones throw.

struct PaxRecord
{
    std::string key;
    std::string value;
};

using PaxRecords = std::vector<PaxRecord>;

void DecodePaxRecords(std::string_view text, PaxRecords& records);
std::string EncodePaxRecords(const PaxRecords& records);

// Removes the records with this key. The last one counts, and an empty value is as good as none.
std::optional<std::string> TakePaxValue(PaxRecords& records, std::string_view key);

// Drops the fraction, which times may have.
std::int64_t ParsePaxNumber(std::string_view text);
// Null instead of throwing.
std::optional<std::int64_t> TryParsePaxNumber(std::string_view text);
