/*
 * Moves the executable model between byte strings and filters through memory buffers, and turns
 * its parts into plain text. A listing comes in two forms, one from our model and one from an
 * outside program's output cut down with sed. Both must have the same spacing, number format and
 * order, so a change to one needs the same change to the other.
 */
#pragma once

// Reading and writing the executable model in the tests, and listing what it holds as winedump and wrestool
// list it.

#include "framework/errors/ArchiverException.h"
#include "framework/executables/ObjectFileX.h"
#include "framework/streams/IOStream.h"
#include "framework/utilities/ByteOrder.h"
#include "tests/support/TestDirectory.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

// A view without a copy: the string must outlive it and stay unchanged.
inline std::span<const BYTE> AsBytes(const std::string& bytes)
{
    return {reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()};
}

// Writes in place and does not grow the string, so both bytes must already exist.
inline void Put16(std::string& bytes, std::size_t offset, int value)
{
    WriteU16LE(static_cast<std::uint16_t>(value), bytes.data() + offset);
}

inline CDataBuffer MakeBuffer(const std::string& bytes)
{
    return {bytes.data(), static_cast<int>(bytes.size())};
}

inline std::string ToString(const CDataBuffer& buffer)
{
    return {buffer.GetSpan().begin(), buffer.GetSpan().end()};
}

// The digits are small and have no leading zeros: 255 after "x" gives "xff".
inline std::string FormatHex(const char* prefix, std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return prefix + std::string(text);
}

// The code of the archiver error that the call raised; none when it raised nothing.
template <typename Call>
std::optional<ArchiveError> ArchiverErrorOf(Call&& call)
{
    try
    {
        call();
    }
    catch (CArchiverException* exception)
    {
        // The code has to be read before the exception is deleted, which falls to whoever catches
        // it. Exceptions of other types pass through.
        const ArchiveError code = exception->GetCode();
        exception->Delete();
        return code;
    }
    return std::nullopt;
}

// Takes the caller's filter, which can still be used afterwards. The stream is a temporary that
// lives until the end of the statement, long enough for the reading.
inline void ReadModel(CObjectFileX& filter, const std::string& bytes, CObjectFileData& data)
{
    CDataBuffer buffer = MakeBuffer(bytes);
    filter.ReadInto(&data, buffer.OpenStream(kModeRead).Get());
}

template <typename Filter>
void ReadModel(const std::string& bytes, CObjectFileData& data)
{
    Filter filter;
    ReadModel(filter, bytes, data);
}

template <typename Filter>
std::string WriteModel(const CObjectFileData& data)
{
    CDataBuffer buffer;
    {
        // The block closes and lets go of the stream before the buffer is read. The cast is needed
        // because WriteFrom takes a pointer to changeable data.
        const CRefPtr<CIOStream> stream = buffer.OpenStream(kModeWrite);
        Filter().WriteFrom(const_cast<CObjectFileData*>(&data), stream.Get());
        stream->Close();
    }
    return ToString(buffer);
}

// A line for each section: its name, virtual size and address in hexadecimal.
inline std::string ListSections(const CObjectFileData& data)
{
    std::string list;
    for (const CObjectSectionX& section : data.m_sections)
    {
        char line[64];
        std::snprintf(line, sizeof line, " %08x %08x\n", static_cast<unsigned>(section.m_virtualSize),
                      static_cast<unsigned>(section.m_virtualAddress));
        list += section.m_name.GetString() + std::string(line);
    }
    return list;
}

inline std::string ListSectionsWithWinedump(const CTestDirectory& folder, const std::string& file)
{
    // Keeps the name, size and address of a section and drops the name in brackets that may follow
    // the first. Lines without these fields are not printed.
    return folder.MustRun("winedump dump -x '" + file +
                          "' | sed -n 's/^  \\([^ ]*\\)\\( ([^)]*)\\)\\? *VirtSize: 0x\\([0-9a-f]*\\) *VirtAddr: "
                          "*0x\\([0-9a-f]*\\).*/\\1 \\3 \\4/p'");
}

// Each module's name, then a line for each entry: its hint and name, or its ordinal.
inline std::string ListImports(const CObjectFileData& data)
{
    std::string list;
    for (const CImportFile& file : data.m_imports)
    {
        list += file.m_moduleName.GetString() + std::string("\n");
        for (const CImportEntry& entry : file.m_entries)
        {
            // An import by ordinal has no name, so a fixed text stands there; otherwise the hint
            // comes first.
            list += entry.IsByOrdinal() ? " " + std::to_string(entry.m_ordinal) + " <by ordinal>\n"
                                        : " " + std::to_string(entry.m_value) + " " + entry.m_name.GetString() + "\n";
        }
    }
    return list;
}

inline std::string ListImportsWithWinedump(const CTestDirectory& folder, const std::string& file)
{
    // The first expression keeps the module's name, the second the hint and name after an address
    // of eight digits.
    return folder.MustRun("winedump -j import '" + file +
                          "' | sed -n -e 's/^  offset [0-9a-f]* \\(.*\\)$/\\1/p' "
                          "-e 's/^  [0-9a-f]\\{8\\} *\\([0-9]*\\)  \\(.*\\)$/ \\1 \\2/p'");
}

// The numbered types' resources, sorted, as wrestool names them.
inline std::string ListResources(const CObjectFileData& data)
{
    std::vector<std::string> lines;
    for (const CResourceData& resource : data.m_resources)
    {
        const ResourceKey& name = resource.GetName();
        // Text names stand in quotes and numbers do not, so the text '1' and the number 1 stay
        // apart.
        lines.push_back("--type=" + std::to_string(resource.GetType().number) + " --name=" +
                        (name.isText ? "'" + std::string(name.text.GetString()) + "'" : std::to_string(name.number)));
    }
    // Sorts the lines by their bytes, as LC_ALL=C does for wrestool's list.
    std::ranges::sort(lines);
    std::string list;
    for (const std::string& line : lines)
        list += line + "\n";
    return list;
}

inline std::string ListResourcesWithWrestool(const CTestDirectory& folder, const std::string& file)
{
    // Cuts off the language and the details in brackets. Lines that are then equal become one,
    // whereas ListResources keeps them, so the lists agree only if no type and name occur twice.
    return folder.MustRun("wrestool -l '" + file +
                          "' | grep '^--type=[0-9]' | sed 's/ --language=.*//; s/ \\[.*//' | LC_ALL=C sort -u");
}
