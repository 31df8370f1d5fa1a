#include "platform/os/FileView.h"

#include "platform/os/File.h"

// A copy rather than a mapping, so that the sanitizers see every read beyond the end.
os::CFileView::CFileView(const char* path)
{
    CFileHandle file;
    FileSize size = 0;
    if (file.Open(path, {.read = true, .shareRead = true}) != kSuccess || file.GetSize(size) != kSuccess ||
        size > std::numeric_limits<int>::max())
        return;
    auto data = std::make_unique<BYTE[]>(size);
    int done = 0;
    if (file.Read(data.get(), static_cast<int>(size), done) != kSuccess || done != size)
        return;
    m_data = std::move(data);
    m_size = size;
}
