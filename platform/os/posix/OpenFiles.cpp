/*
 * Applies Windows share modes to the files this process has open, which Unix does not do itself.
 * Each successful opening enters its canonical path and request under its descriptor, and closing
 * takes them out; one mutex guards the table.
 */
#include "platform/os/posix/OpenFiles.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <unistd.h>

namespace os
{
namespace
{

struct OpenFile
{
    std::string path;
    OpenRequest request;
};

struct Table
{
    std::mutex mutex;
    std::map<int, OpenFile> files;
};

// Never destroyed, because static objects close their files at exit.
Table& GetTable()
{
    static Table* table = new Table;
    return *table;
}

std::string Canonical(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::canonical(path, ignored);
}

// One direction only: a holder that shares just reading refuses a writer. RegisterOpenFile asks
// both ways, since the newcomer must also tolerate the holder.
bool Permits(const OpenRequest& holder, const OpenRequest& other)
{
    return (holder.shareRead || !other.read) && (holder.shareWrite || !other.write) && !other.deleteOnClose;
}

} // namespace

Error RegisterOpenFile(int descriptor, const std::string& path, const OpenRequest& request)
{
    // The file must exist by now, as canonical gives an empty path otherwise.
    const OpenFile opened{Canonical(path), request};
    const std::scoped_lock lock(GetTable().mutex);
    for (const auto& [other, file] : GetTable().files)
    {
        if (file.path == opened.path && !(Permits(file.request, request) && Permits(request, file.request)))
            return kErrorSharingViolation;
    }
    GetTable().files[descriptor] = opened;
    return kSuccess;
}

void UnregisterOpenFile(int descriptor)
{
    const std::scoped_lock lock(GetTable().mutex);
    const auto entry = GetTable().files.extract(descriptor);
    if (entry && entry.mapped().request.deleteOnClose)
        unlink(entry.mapped().path.c_str());
}

bool IsInUse(const std::string& path)
{
    const std::string item = Canonical(path);
    const std::scoped_lock lock(GetTable().mutex);
    return !item.empty() && std::ranges::any_of(GetTable().files, [&](const auto& entry) {
        // The added slashes keep /a/b from matching /a/bc, while /a/b/c still marks /a/b as in
        // use.
        return (entry.second.path + '/').starts_with(item + '/');
    });
}

} // namespace os
