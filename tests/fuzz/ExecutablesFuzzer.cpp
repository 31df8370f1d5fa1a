// The readers of programs, libraries and icon files must refuse or list whatever they are given, and draw
// every icon they list without reading outside the file.
#include "framework/errors/ArchiverException.h"
#include "framework/executables/EXEObjectFile.h"
#include "framework/executables/ObjectFileX.h"
#include "framework/executables/OpenExecutableOrIconFile.h"
#include "framework/streams/IOStream.h"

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

// False when the filter refused the bytes.
bool ReadModel(CObjectFileX& filter, std::span<const BYTE> bytes, CObjectFileData& data)
{
    CDataBuffer buffer(bytes.data(), static_cast<int>(bytes.size()));
    try
    {
        filter.ReadInto(&data, buffer.OpenStream(kModeRead).Get());
        return true;
    }
    catch (CArchiverException* exception)
    {
        exception->Delete();
        return false;
    }
}

// What the model's filters read, the writers of Windows modules write; a 16-bit module written reads back whole.
void ReadAndWriteModels(std::span<const BYTE> bytes)
{
    CEXEObjectFileX dosFilter;
    CNEObjectFileX neFilter;
    CPEObjectFileX peFilter;
    for (CObjectFileX* filter : std::initializer_list<CObjectFileX*>{&dosFilter, &neFilter, &peFilter})
    {
        CObjectFileData data;
        if (!ReadModel(*filter, bytes, data) || filter == &dosFilter)
            continue;
        CDataBuffer written;
        try
        {
            const CRefPtr<CIOStream> stream = written.OpenStream(kModeWrite);
            filter->WriteFrom(&data, stream.Get());
            stream->Close();
        }
        catch (CArchiverException* exception)
        {
            exception->Delete();
            continue;
        }
        CObjectFileData back;
        const bool readBack = ReadModel(*filter, written.GetSpan(), back);
        if (filter == &neFilter && (!readBack || back.m_resources.size() != data.m_resources.size()))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReadAndWriteModels({data, size});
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
