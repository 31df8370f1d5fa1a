// The readers of programs, libraries and icon files must refuse or list whatever they are given, and draw
// every icon they list without reading outside the file.
#include "dialogs/executables/EXEObjectFile.h"
#include "dialogs/executables/OpenExecutableOrIconFile.h"

#include <cstdint>
#include <cstdlib>

namespace
{

void DrawEvery(CFileFilter& reader, ResourceId type)
{
    const std::unique_ptr<CResourceIterator> iterator = reader.CreateResourceIterator(type);
    ResourceId ids[3];
    int count = 0;
    while (iterator && iterator->GetNext(3, ids, count))
    {
        for (int i = 0; i < count; ++i)
        {
            const HICON icon = reader.LoadIcon(ids[i]);
            // Drawn once, an icon is kept.
            if (reader.LoadIcon(ids[i]) != icon)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<CFileFilter> reader = OpenExecutableOrIconBytes({data, size});
    if (!reader)
        return 0;
    DrawEvery(*reader, 14);
    DrawEvery(*reader, 3);
    if (const auto* program = dynamic_cast<const CEXEObjectFile*>(reader.get()))
    {
        for (const std::uint32_t address : program->GetRelocations())
        {
            if (address < 256 || address - 256 + 2 > program->GetLoadImage().size())
                std::abort();
        }
        if (const BYTE* start = program->GetPointer(program->GetStartAddress()))
            static_cast<void>(*static_cast<const volatile BYTE*>(start));
    }
    return 0;
}
