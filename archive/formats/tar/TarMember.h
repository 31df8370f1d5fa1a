#pragma once

#include "archive/formats/tar/PaxRecords.h"
#include "archive/formats/tar/TarHeader.h"

// What an archive says about one of its members, with the extended headers in front of it worked in.
struct TarMember
{
    tarHeaderData header = {};
    // Those that the header has no place for, such as extended attributes and fractions of seconds.
    PaxRecords records = {};
    // TarWideNumbers: those that are still what the archive had, which tars wrote beyond octal digits when
    // they had to. A number that was changed has to fit the digits, as that of a new entry does.
    unsigned wideNumbers = 0;
};

// What an archive says about itself.
struct TarPreamble
{
    std::optional<tarHeaderData> label;
    PaxRecords records;
};
