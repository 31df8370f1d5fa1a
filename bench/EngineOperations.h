#pragma once

#include "platform/Object.h"

#include <string>

// The program's archive operations, through the engine in this process. Paths are those of Unix.

// Sets the engine up as the program does, with its temporary files in the current folder.
class CEngineSession
{
public:
    CEngineSession();
    CEngineSession(const CEngineSession&) = delete;
    CEngineSession& operator=(const CEngineSession&) = delete;
    ~CEngineSession();
};

struct ArchiveKind
{
    const CRuntimeClass* format;
    int methodCode;
    // Empty for no encryption.
    std::string password = {};
};

// The archive is made in the current folder.
void CreateArchive(const ArchiveKind& kind, const std::string& source, const std::string& name);
void ExtractArchive(const ArchiveKind& kind, const std::string& archivePath, const std::string& folder);
