#pragma once

#include "framework/filetypes/FileFilter.h"

#include <memory>

// The reader of a program, library or icon file that lists its icons, or null when none accepts the file or
// it cannot be read.
std::unique_ptr<CFileFilter> OpenExecutableOrIconFile(const CString& path);
// The same for bytes that the caller keeps until the reader is gone.
std::unique_ptr<CFileFilter> OpenExecutableOrIconBytes(std::span<const BYTE> contents);
