/*
 * Gives Windows error numbers to callers on both systems, so that they can compare results without
 * knowing which side produced them. Success is zero, so a result can be tested directly as a
 * condition: a nonzero Error reads as true and means failure.
 */
#pragma once

#include <cstdint>

namespace os
{

// A Win32 error number; the POSIX side translates errno.
using Error = std::uint32_t;

constexpr Error kSuccess = 0;
constexpr Error kErrorFileNotFound = 2;
constexpr Error kErrorPathNotFound = 3;
constexpr Error kErrorTooManyOpenFiles = 4;
constexpr Error kErrorAccessDenied = 5;
constexpr Error kErrorInvalidHandle = 6;
constexpr Error kErrorNotSameDevice = 17;
constexpr Error kErrorWriteProtect = 19;
constexpr Error kErrorGeneralFailure = 31;
constexpr Error kErrorSharingViolation = 32;
constexpr Error kErrorEndOfFile = 38;
constexpr Error kErrorFileExists = 80;
constexpr Error kErrorNotSupported = 50;
constexpr Error kErrorDiskFull = 112;
constexpr Error kErrorInvalidName = 123;
constexpr Error kErrorNegativeSeek = 131;
constexpr Error kErrorDirectoryNotEmpty = 145;
constexpr Error kErrorAlreadyExists = 183;
constexpr Error kErrorNameTooLong = 206;

} // namespace os
