// The stub engine on Linux, for tests and fuzzers: its C interface, and a way to run it many times in a
// process.
#pragma once

extern "C"
{
#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/BitReader.h"
#include "sfx/engine/CommandLine.h"
#include "sfx/engine/Decryption.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/Extraction.h"
#include "sfx/engine/Inflate.h"
#include "sfx/engine/OutputWindow.h"
#include "sfx/engine/Settings.h"
#include "sfx/engine/UserInterface.h"
}

#include <cstddef>
#include <functional>

// Runs engine code as one life of a stub and returns its exit code. Like the end of a process, the end of the
// run closes the files and frees the memory that the engine still holds.
int RunAsProgram(const std::function<void()>& program);

// What the running program holds.
std::size_t CountOpenFiles();
std::size_t CountAllocatedBlocks();
