#pragma once

#include "platform/String.h"
#include "platform/os/Error.h"

#include <memory>

// The system's library for formatting disks, FMIFS.DLL. POSIX has none, and neither has Wine.
namespace os
{

constexpr Error kErrorModuleNotFound = 126;
constexpr Error kErrorProcedureNotFound = 127;

// The library's own numbers; it sends others too.
enum class FormatEvent
{
    Progress = 0,
    IncompatibleFileSystem = 3,
    IncompatibleMedia = 5,
    AccessDenied = 6,
    WriteProtected = 7,
    DriveBusy = 8,
    NoQuickFormat = 9,
    IoError = 10,
    Finished = 11,
    BadLabel = 12
};

struct FormatRequest
{
    CString root;
    int mediaType;
    CString fileSystem;
    CString label;
    bool quick;
    // 0 lets the library choose.
    int clusterSize;
};

// The value is the percentage of Progress, and whether Finished is a success. False tells the library to
// stop.
using FormatListener = std::function<bool(FormatEvent event, int value)>;

class CFormatLibrary
{
public:
    virtual ~CFormatLibrary() = default;

    virtual std::vector<int> QuerySupportedMedia(const CString& root) = 0;
    // Takes as long as the format does.
    virtual void FormatEx(const FormatRequest& request, const FormatListener& listener) = 0;
};

Error LoadFormatLibrary(std::unique_ptr<CFormatLibrary>& library);

} // namespace os
