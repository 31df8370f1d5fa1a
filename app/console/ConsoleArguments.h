#pragma once

#include "app/ArchiveTypes.h"

#include <optional>
#include <span>

struct ConsoleArguments
{
    // In upper case.
    char command = 0;
    CString archiveName;
    std::vector<CString> names;
    bool recurse = false;
    // Null unless one was asked for.
    const ArchiveType* archiveType = nullptr;
};

// Takes the arguments after "/term". Nothing when they are wrong, which has then been said.
std::optional<ConsoleArguments> ParseConsoleCommand(std::span<const CString> arguments);

void ShowConsoleUsage();
