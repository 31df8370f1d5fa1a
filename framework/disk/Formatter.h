#pragma once

#include "framework/disk/FormatterException.h"
#include "platform/os/FormatLibrary.h"

#include <atomic>
#include <optional>

class CProgressManager;

// Among the media types that a drive reports.
enum class MediaChoice
{
    First,
    Highest
};

// Formats a disk on a worker thread. The progress manager is called on the caller's thread alone, and
// steadily, so that its window stays alive.
class CFormatter : public CObject
{
public:
    using Loader = std::function<os::Error(std::unique_ptr<os::CFormatLibrary>&)>;

    explicit CFormatter(CProgressManager* progress, Loader loader = os::LoadFormatLibrary)
        : m_progress(progress), m_loader(std::move(loader))
    {
    }

    // Formats the drive that the path lies on. Returns, or throws, only after the worker has ended.
    void Format(const CString& drivePath, MediaChoice media, const CString& fileSystem, const CString& label,
                bool quick, int clusterSize);

private:
    void LoadFormatLibrary();

    // On the worker thread.
    void Run(os::FormatRequest request, MediaChoice media);
    int ChooseMedia(const CString& root, MediaChoice choice) const;
    bool OnFormatEvent(os::FormatEvent event, int value);

    CProgressManager* m_progress;
    Loader m_loader;
    std::unique_ptr<os::CFormatLibrary> m_library;

    std::atomic<int> m_percent = 0;
    std::atomic<bool> m_stop = false;
    // The worker's, until it has ended.
    std::optional<FormatError> m_error;
};
