#include "framework/executables/OpenExecutableOrIconFile.h"

#include "framework/executables/EXEObjectFile.h"
#include "framework/executables/IconFileFilter.h"
#include "framework/executables/NEObjectFile.h"
#include "framework/executables/PEObjectFile.h"

namespace
{

std::unique_ptr<CFileFilter> FindReader(const CString& name, std::span<const BYTE> contents)
{
    // The newer formats first: their files begin as a program for MS-DOS does.
    const auto makers = {
        +[]() -> std::unique_ptr<CFileFilter> { return std::make_unique<CNEObjectFile>(); },
        +[]() -> std::unique_ptr<CFileFilter> { return std::make_unique<CPEObjectFile>(); },
        +[]() -> std::unique_ptr<CFileFilter> { return std::make_unique<CEXEObjectFile>(); },
        +[]() -> std::unique_ptr<CFileFilter> { return std::make_unique<CIconFileFilter>(); }};
    for (const auto make : makers)
    {
        std::unique_ptr<CFileFilter> reader = make();
        if (reader->Open(name, contents))
            return reader;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<CFileFilter> OpenExecutableOrIconFile(const CString& path)
{
    const os::CFileView view(path);
    std::unique_ptr<CFileFilter> reader = FindReader(path, view.GetBytes());
    if (reader)
        reader->SetView(view);
    return reader;
}

std::unique_ptr<CFileFilter> OpenExecutableOrIconBytes(std::span<const BYTE> contents)
{
    return FindReader("", contents);
}
