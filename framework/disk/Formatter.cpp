#include "framework/disk/Formatter.h"

#include "framework/paths/PathFunctions.h"
#include "framework/progress/ProgressManager.h"
#include "platform/ScopeExit.h"
#include "platform/os/File.h"
#include "resources/strings/disks.h"

#include <algorithm>
#include <future>

namespace
{

constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr int kFullPercent = 100;

constexpr std::pair<os::FormatEvent, FormatError> kErrorEvents[] = {
    {os::FormatEvent::IncompatibleFileSystem, FormatError::IncompatibleFileSystem},
    {os::FormatEvent::IncompatibleMedia, FormatError::IncompatibleMedia},
    {os::FormatEvent::AccessDenied, FormatError::AccessDenied},
    {os::FormatEvent::WriteProtected, FormatError::WriteProtected},
    {os::FormatEvent::DriveBusy, FormatError::DriveBusy},
    {os::FormatEvent::NoQuickFormat, FormatError::NoQuickFormat},
    {os::FormatEvent::IoError, FormatError::IoError},
    {os::FormatEvent::BadLabel, FormatError::BadLabel}};

std::optional<FormatError> ToFormatError(os::FormatEvent event, int value)
{
    if (event == os::FormatEvent::Finished && !value)
        return FormatError::Incomplete;
    for (const auto& [errorEvent, error] : kErrorEvents)
    {
        if (event == errorEvent)
            return error;
    }
    return std::nullopt;
}

CString GetRootOf(const CString& path)
{
    CString root = os::GetFullPath(path);
    if (!StripToRoot(root))
        ThrowFormatterException(FormatError::Incomplete);
    AddBackslash(root);
    return root;
}

} // namespace

void CFormatter::Format(const CString& drivePath, MediaChoice media, const CString& fileSystem,
                        const CString& label, bool quick, int clusterSize)
{
    LoadFormatLibrary();
    const os::FormatRequest request{GetRootOf(drivePath), 0, fileSystem, label, quick, clusterSize};
    const CProgressTask task(m_progress, IDS_TASK_FORMATTING, request.root);
    m_progress->SetTotal(kFullPercent);
    m_percent = 0;
    m_stop = false;
    m_error.reset();

    // A cancel leaves this scope: the worker is told to stop, and the future waits for it.
    std::future<void> worker = std::async(std::launch::async, [&] { Run(request, media); });
    const CScopeExit stopWorker([this] { m_stop = true; });
    for (bool done = false; !done;)
    {
        done = worker.wait_for(kPollInterval) == std::future_status::ready;
        m_progress->SetPosition(m_percent);
    }
    worker.get();
    if (m_error)
        ThrowFormatterException(*m_error);
}

void CFormatter::LoadFormatLibrary()
{
    if (const os::Error error = m_library ? os::kSuccess : m_loader(m_library))
        ThrowFormatterException(error == os::kErrorProcedureNotFound ? FormatError::NoEntryPoint
                                                                     : FormatError::NoLibrary);
}

void CFormatter::Run(os::FormatRequest request, MediaChoice media)
{
    request.mediaType = ChooseMedia(request.root, media);
    m_library->FormatEx(request,
                        [this](os::FormatEvent event, int value) { return OnFormatEvent(event, value); });
}

int CFormatter::ChooseMedia(const CString& root, MediaChoice choice) const
{
    constexpr int kUnknownMedia = 0;
    const std::vector<int> types = m_library->QuerySupportedMedia(root);
    if (types.empty())
        return kUnknownMedia;
    return choice == MediaChoice::First ? types.front() : std::ranges::max(types);
}

bool CFormatter::OnFormatEvent(os::FormatEvent event, int value)
{
    if (event == os::FormatEvent::Progress)
        m_percent = value;
    // The first error is the cause.
    if (!m_error)
        m_error = ToFormatError(event, value);
    return !m_stop && !m_error && event != os::FormatEvent::Finished;
}
