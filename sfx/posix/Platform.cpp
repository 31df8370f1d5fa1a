#include "sfx/posix/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Keeps a hostile settings header from exhausting the machine that runs the tests.
constexpr unsigned kLargestBlock = 16 << 20;

struct ProgramExit
{
    int code;
};

std::set<SfxFile> g_openFiles;
std::set<void*> g_blocks;

std::string NativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

SfxFile Open(const char* path, int flags)
{
    const SfxFile file = open(NativePath(path).c_str(), flags, 0666);
    if (file != NO_FILE)
        g_openFiles.insert(file);
    return file;
}

} // namespace

int RunAsProgram(const std::function<void()>& program)
{
    int code = 0;
    try
    {
        program();
    }
    catch (const ProgramExit& exit)
    {
        code = exit.code;
    }
    while (!g_openFiles.empty())
        CloseFile(*g_openFiles.begin());
    while (!g_blocks.empty())
        Release(*g_blocks.begin());
    g_password[0] = 0;
    return code;
}

std::size_t CountOpenFiles()
{
    return g_openFiles.size();
}

std::size_t CountAllocatedBlocks()
{
    return g_blocks.size();
}

SfxFile OpenForReading(const char* path)
{
    return Open(path, O_RDONLY);
}

SfxFile OpenForUpdate(const char* path)
{
    return Open(path, O_RDWR);
}

SfxFile CreateNewFile(const char* path)
{
    return Open(path, O_WRONLY | O_CREAT | O_EXCL);
}

void CloseFile(SfxFile file)
{
    // Closing a file twice is a fault of the engine that would otherwise go unnoticed.
    if (!g_openFiles.erase(file))
        std::abort();
    close(file);
}

unsigned ReadBytes(SfxFile file, void* buffer, unsigned count)
{
    return static_cast<unsigned>(std::max<ssize_t>(read(file, buffer, count), 0));
}

int WriteBytes(SfxFile file, const void* bytes, unsigned count)
{
    return write(file, bytes, count) == static_cast<ssize_t>(count);
}

void SeekFile(SfxFile file, U32 offset)
{
    lseek(file, offset, SEEK_SET);
}

U32 MeasureFile(SfxFile file)
{
    return static_cast<U32>(lseek(file, 0, SEEK_END));
}

void TruncateFile(SfxFile file)
{
    [[maybe_unused]] const int result = ftruncate(file, 0);
}

void SetDosFileTime(SfxFile file, unsigned date, unsigned time)
{
    std::tm fields{};
    fields.tm_year = static_cast<int>(date >> 9) + 80;
    fields.tm_mon = static_cast<int>((date >> 5) & 15) - 1;
    fields.tm_mday = date & 31;
    fields.tm_hour = static_cast<int>(time >> 11);
    fields.tm_min = (time >> 5) & 63;
    fields.tm_sec = (time & 31) * 2;
    const timespec stamp{timegm(&fields), 0};
    const timespec stamps[] = {stamp, stamp};
    futimens(file, stamps);
}

int MakeDirectory(const char* path)
{
    return mkdir(NativePath(path).c_str(), 0777) == 0;
}

void SelectDrive(int) {}

int IsLeadByte(unsigned)
{
    return 0;
}

void* Allocate(unsigned size)
{
    if (size > kLargestBlock)
        return nullptr;
    return *g_blocks.insert(std::calloc(size, 1)).first;
}

void Release(void* block)
{
    g_blocks.erase(block);
    std::free(block);
}

void ExitProgram(int code)
{
    throw ProgramExit{code};
}
