#pragma once

#include "platform/String.h"

#include <span>

// Runs the command that the arguments after "/term" give, and returns the exit code.
int RunConsoleMode(std::span<const CString> arguments);

// Writes the line that ends a failed command, and returns its exit code.
int ReportConsoleFailure();
