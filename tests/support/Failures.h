#pragma once

#include "framework/errors/ArchiverException.h"
#include "framework/errors/TessaryFileException.h"

#include <functional>
#include <optional>

// Each runs the action and tells how it failed; nothing when it did not. Other exceptions pass.

std::optional<ArchiveError> ArchiveErrorOf(const std::function<void()>& action);
std::optional<FileErrorClass> FileErrorOf(const std::function<void()>& action);
// The message that the user would see; "cancelled" for a cancel, and empty for success.
std::string FailureOf(const std::function<void()>& action);
