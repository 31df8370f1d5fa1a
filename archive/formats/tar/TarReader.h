#pragma once

#include "archive/formats/tar/TarMember.h"
#include "framework/files/TessaryFile.h"
#include "framework/progress/ProgressManager.h"

#include <map>

// Walks through the members of a tar archive. Damage and a file that ends too early throw.
class CTarReader
{
public:
    // The progress, which may be null, hears of the values that are ignored.
    CTarReader(CTessaryFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress = nullptr);

    // False at the end of the archive. Leaves the stream at the member's stored bytes, and does not mind if
    // it is moved.
    bool Next();
    const TarMember& GetMember() const { return m_member; }
    CTessaryFile* GetData() const { return m_data; }

    // Complete at the end of the archive.
    const TarPreamble& GetPreamble() const { return m_preamble; }

private:
    // What the extended headers read so far say about the member that follows them.
    struct Extensions
    {
        std::optional<CString> name;
        std::optional<CString> linkName;
        PaxRecords records;
    };

    bool ReadHeader();
    bool ReadExtension(Extensions& extensions);
    std::string ReadExtensionText();
    void ReadGlobalRecords();
    void ApplyExtensions(Extensions extensions);
    // Null when there is no such record, or when its value is no number of the kind: GNU tar warns of that
    // and goes on without it.
    std::optional<std::int64_t> TakeNumber(PaxRecords& records, std::string_view key,
                                           std::string* text = nullptr);
    void LocateData();
    bool IsDataOmitted();
    void StepOverData(FileSize size);

    CTessaryFile& m_file;
    CIOStream& m_stream;
    FileSize m_position;
    CProgressManager* m_progress;

    TarBlock m_block = {};
    TarMember m_member;
    CRefPtr<CTessaryFile> m_data;

    TarPreamble m_preamble;
    // The numbers that global headers have set for all the members that follow.
    std::map<std::string_view, std::int64_t> m_globalNumbers;
};
