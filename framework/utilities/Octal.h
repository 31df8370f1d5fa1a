#pragma once

#include <cstdint>

// A number in a tar header: blanks, then digits up to a blank, a NUL or the end of the field. The digits are
// not checked, but a field of up to 18 bytes never gives a negative value.
std::int64_t ParseOctalField(const char* field, int width);

// Writes blanks, the digits and a blank, or digits alone when the value needs the room; the field's last byte
// is left for the caller's terminator. False, with nothing written, when the value does not fit even so.
[[nodiscard]] bool FormatOctalField(std::uint64_t value, char* field, int width);

// Moves the cursor past the digits it reads.
std::uint64_t ParseOctalDigits(const char*& cursor, int maxDigits);
