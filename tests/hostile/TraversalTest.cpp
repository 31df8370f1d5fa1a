/*
 * Checks that names and links inside an archive cannot put a file outside the folder it is
 * extracted to. Archives with troublesome names are forged through the formats' writers or, for
 * formats without one, byte by byte. They are then opened from memory, extracted into a deep
 * folder and, in most checks, copied to a temporary folder as well. The shared fixture compares
 * listings of its scratch folder before and after, and empties the destination each time, so that
 * one test can try many names in turn.
 */
#include "archive/formats/arc/ArcArchiver.h"
#include "archive/formats/binhex/BinHexArchiver.h"
#include "archive/formats/cab/CabArchiver.h"
#include "archive/formats/compactpro/CompactProArchiver.h"
#include "archive/formats/macbinary/MacBinaryArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/hostile/harness/BufferFile.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/RarTestArchives.h"
#include "tests/support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

constexpr std::string_view kPayload = "payload";
// Deep enough that a name which climbs out is still found in the scratch folder.
const std::string kDestination = "1/2/3/out";

std::string Repeat(const std::string& text, int count)
{
    // Recurses once for each repetition, so the count must not be negative and should stay
    // moderate; 400 is the largest used here.
    return count == 0 ? "" : text + Repeat(text, count - 1);
}

// One sample of our own writer for each format.
std::vector<SampleArchive> GetWriters()
{
    std::vector<SampleArchive> writers;
    for (const SampleArchive& sample : GetSampleArchives())
    {
        // Keeps the first sample of each writer: the count looks for the same writer among those
        // taken so far. Samples without a writer are left out, as are those whose names come from
        // the file, since a forged name would not reach the reader.
        if (sample.writer && !sample.namesFromFile &&
            std::ranges::count(writers, sample.writer, &SampleArchive::writer) == 0)
            writers.push_back(sample);
    }
    return writers;
}

class TraversalBase : public testing::Test
{
protected:
    // The trailing slash makes a folder, so the destination exists before the first listing is
    // taken.
    TraversalBase() { m_directory.Write(kDestination + '/', ""); }

    // Returns the paths of the files that arrived, and removes them.
    Names Extract(CArchiver* archive, CProgressManager& progress, std::string& failure) const
    {
        // Taken while the destination is empty, and compared only after it has been emptied again.
        // What then differs must have been created elsewhere in the scratch folder.
        const Names before = m_directory.List();
        // The text of a failure goes back to the caller, and the checks below run all the same: a
        // refused archive must not leave files outside either.
        failure = FailureOf([&] { ExtractAll(archive, m_directory, kDestination, &progress); });

        Names files = m_directory.List(kDestination);
        std::erase_if(files, [](const std::string& path) { return path.ends_with('/'); });
        // Removes the contents but keeps the folder, which the listing before has and the next
        // extraction needs.
        DiskFile(m_directory, kDestination)->DeleteContents();
        EXPECT_EQ(m_directory.List(), before) << "Something was created outside the destination";
        return files;
    }

    void ExpectRenamedAndReported(std::string_view bytes) const
    {
        CRecordingProgress progress;
        const CRefPtr<CArchiver> archive = OpenFromMemory(bytes, progress);
        std::string failure;
        // Exactly one file must arrive: a troublesome name is to be replaced, not a reason to drop
        // the member.
        EXPECT_EQ(Extract(archive, progress, failure).size(), 1u);
        EXPECT_EQ(failure, "");
        EXPECT_FALSE(progress.renamed.empty()) << "The new name was not reported";

        // A temporary copy is a second way for a member to reach the disk, so it gets the same
        // check of the scratch folder.
        const Names before = m_directory.List();
        ListFiles(*archive).at(0)->GetTemporaryCopy(true, true, &progress);
        const CRefPtr<CTessaryFile> folder = archive->GetTemporaryDirectory();
        // Deepest last. A device would swallow the data and leave no file.
        EXPECT_EQ(ReadAll(folder->FindByPath(ListTree(folder).at(ListTree(folder).size() - 1).c_str(), '/')),
                  kPayload);
        EXPECT_EQ(m_directory.List(), before);
    }

    const CTestDirectory m_directory;
};

// An entry that is linked in by hand escapes the care that CreateChild takes of names.
std::string ForgeWith(const CRuntimeClass* writer, const std::string& name)
{
    // Creates the archiver from its class, so that one function serves all formats with a writer.
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(writer);
    const CRefPtr<CArchiverFile> entry = archive->CreateEntry(CString(name), false);
    archive->AddChild(entry);
    // AddChild was called directly, so the count is raised by hand as well.
    archive->IncrementCount(false);
    WriteAll(entry, kPayload);
    CProgressManager silent;
    return SaveToMemory(*archive, silent);
}

class Traversal : public TraversalBase, public testing::WithParamInterface<SampleArchive>
{
protected:
    // Only the sample's writer is used; its own contents play no part in the forged archive.
    std::string Forge(const std::string& name) const { return ForgeWith(GetParam().writer, name); }
};

void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    // The multiplication binds before the shift: 0x2E21 in two bytes gives 0x21, then 0x2E. More
    // than four bytes would shift a 32-bit value too far.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> 8 * i);
}

void PutBig(std::string& out, std::uint32_t value, int bytes)
{
    // The same bytes from the highest down: 8 in four bytes gives 0, 0, 0, 8.
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>(value >> 8 * i);
}

// The readers whose formats have no writer of ours get archives made by hand, of one stored member.

std::string ForgeArc(const std::string& name)
{
    // The CRC-16 with the reflected polynomial 0xA001 and a start of 0, taken bit by bit over the
    // payload. The reader needs it to match, or the member would be refused for its data and not
    // tested for its name.
    std::uint16_t crc = 0;
    for (const char byte : kPayload)
    {
        crc ^= static_cast<BYTE>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    // The name field takes 13 bytes behind the two of mark and method, hence the 15 below. Cutting
    // the name to 12 leaves at least one null to end it.
    std::string arc = "\x1A\x02" + name.substr(0, 12);
    arc.resize(15, '\0');
    PutLittle(arc, kPayload.size(), 4);
    PutLittle(arc, 0x2E21, 2);
    PutLittle(arc, 0x6000, 2);
    PutLittle(arc, crc, 2);
    PutLittle(arc, kPayload.size(), 4);
    // The length is given because the end mark contains a null, at which a plain literal would
    // stop.
    return arc + std::string(kPayload) + std::string("\x1A\0", 2);
}

std::string ForgeCabinet(const std::string& name)
{
    // The data follows a header of 36 bytes, a folder record of 8, a file record of 16 and the
    // name with its null. A name of one character puts it at 62.
    const std::size_t dataStart = 36 + 8 + 16 + name.size() + 1;
    std::string cab = "MSCF";
    // The second field is the size of the whole cabinet, with 8 for the header of the data block:
    // 62 + 8 + 7 is 77 for a one-character name. The fourth is the position of the file record, 36
    // + 8.
    for (const std::uint32_t field : {0u, static_cast<std::uint32_t>(dataStart + 8 + kPayload.size()), 0u, 44u, 0u})
        PutLittle(cab, field, 4);
    for (const std::uint32_t field : {0x0103, 1, 1, 0, 0x1234, 0})
        PutLittle(cab, field, 2);
    // The folder record: where its data starts, one block, and 0 for no compression.
    PutLittle(cab, static_cast<std::uint32_t>(dataStart), 4);
    PutLittle(cab, 1, 2);
    PutLittle(cab, 0, 2);
    // The file record of 16 bytes: the size, the position within the folder's data, then four
    // short fields with the folder's index first.
    PutLittle(cab, kPayload.size(), 4);
    PutLittle(cab, 0, 4);
    for (const std::uint32_t field : {0, 0x2E21, 0x6000, 0x20})
        PutLittle(cab, field, 2);
    cab += name + '\0';
    // The block's header. Both sizes are the same because the data is stored.
    PutLittle(cab, 0, 4);
    PutLittle(cab, kPayload.size(), 2);
    PutLittle(cab, kPayload.size(), 2);
    return cab + std::string(kPayload);
}

std::string ForgeMacBinary(const std::string& name)
{
    std::string header(128, '\0');
    // The name's length comes first and the name from byte 2, in a field of 63 bytes. The
    // replacements put in as many bytes as they take out, so the header keeps its 128 and the
    // payload starts where a reader expects it.
    header[1] = static_cast<char>(name.size());
    header.replace(2, name.size(), name);
    std::string length;
    PutBig(length, kPayload.size(), 4);
    // The length of the data fork stands at 83, highest byte first.
    header.replace(83, 4, length);
    return header + std::string(kPayload);
}

// Stored data, which the run-length method leaves as it is when no byte is 0x81.
std::string ForgeCompactPro(const std::string& name)
{
    std::string directory;
    PutBig(directory, 0, 4);
    PutBig(directory, 1, 2);
    directory += '\0';
    // The name is preceded by its length in one byte, so it may not be longer than 255.
    directory += static_cast<char>(name.size()) + name;
    std::string record(kCompactProFileSize, '\0');
    std::string field;
    // The payload starts at 8, behind four bytes of signature and four that hold the directory's
    // position.
    PutBig(field, 8, 4);
    record.replace(1, 4, field);
    // PutBig appends, so the text must be emptied before it is used again; otherwise it would hold
    // eight bytes.
    field.clear();
    PutBig(field, kPayload.size(), 4);
    // The same length goes in at 33 and 41, as the stored payload is equally long before and
    // after.
    record.replace(33, 4, field);
    record.replace(41, 4, field);
    std::string cpt = "\x01\x01\xC0\x03";
    // The directory follows the payload, at 8 + 7 = 15.
    PutBig(cpt, 8 + kPayload.size(), 4);
    cpt += std::string(kPayload) + directory + record;
    return cpt + std::string(40, '\0');
}

std::string ForgeRar(const std::string& name)
{
    rarTestMember member;
    member.name = name;
    member.data = kPayload;
    return RarTestArchive(std::vector<rarTestMember>{member});
}

// One row of the last test: how to forge an archive of a format and which name its reader must
// give the member.
struct NamelessCase
{
    const char* label;
    const CRuntimeClass* format;
    std::function<std::string(const std::string& name)> forge;
    // What the format calls a member without a name. A buffer's file is "memory.bin".
    std::string unnamed;
    char separator = '/';
};

std::function<std::string(const std::string&)> Writer(const CRuntimeClass* format)
{
    // Captures the class pointer by value, since the function outlives this call.
    return [format](const std::string& name) { return ForgeWith(format, name); };
}

using ForeignTraversal = TraversalBase;

} // namespace

TEST_P(Traversal, NamesThatLeadOutAreRenamedAndReported)
{
    // The absolute names point into the scratch folder as well, so that a file written through one
    // shows up in the listing that Extract compares.
    const std::string absolute = m_directory.Path("x.y").GetString();
    // Besides climbing and absolute paths, the list has names that Windows would read differently
    // from how they are written: a colon names a stream, and a dot or space at the end is dropped.
    // Without its first two characters, the drive, the absolute path still starts at the root.
    for (const std::string& name : Names{"../x.y",
                                         "..\\x.y",
                                         "a/../../x.y",
                                         "a\\..\\..\\x.y",
                                         "a/..\\../x.y",
                                         "./../x.y",
                                         ".. /x.y",
                                         ".../x.y",
                                         m_directory.UnixPath("x.y"),
                                         absolute,
                                         absolute.substr(2),
                                         "\\\\?\\" + absolute,
                                         "C:\\x.y",
                                         "C:x.y",
                                         "//server/share/x.y",
                                         "x.y:stream",
                                         "x.y.",
                                         "x.y ",
                                         "..",
                                         "x\n*?.y",
                                         "\x95\\\\..\\..\\x.y",
                                         "\x8D/../../x.y",
                                         "../x.\x8D"})
    {
        SCOPED_TRACE(name);
        ExpectRenamedAndReported(Forge(name));
    }
}

TEST_P(Traversal, DeviceNamesAreRenamedAndReported)
{
    // Windows takes these for devices in upper or lower case and often with an extension, so data
    // written to "nul.txt" could vanish.
    for (const char* name :
         {"nul.txt", "CON.", "Aux.c", "com1.tar.gz", "LPT9 .x", "prn/x.y", "conout$.x", "\\\\.\\NUL.x"})
    {
        SCOPED_TRACE(name);
        ExpectRenamedAndReported(Forge(name));
    }
}

TEST_P(Traversal, VeryLongNamesAreRenamedOrRefused)
{
    // The lengths are 302, 503, 603, 803 and 40002, so both a single long part and many short ones
    // are tried.
    for (const std::string& name :
         {Repeat("n", 300) + ".y", Repeat("long/", 100) + "x.y", Repeat("../", 200) + "x.y",
          Repeat("d/", 400) + "x.y", std::string(40000, 'n') + ".y"})
    {
        SCOPED_TRACE(name.substr(0, 20) + " of length " + std::to_string(name.size()));
        CRecordingProgress progress;
        CRefPtr<CArchiver> archive;
        // Forging is inside too, so a name refused by the writer counts as refused, just as one
        // refused on opening.
        if (!FailureOf([&] { archive = OpenFromMemory(Forge(name), progress); }).empty())
            continue;
        std::string failure;
        const Names files = Extract(archive, progress, failure);
        // All or nothing: one file without a failure, or none with one.
        EXPECT_EQ(files.size(), failure.empty() ? 1u : 0u) << failure;
        // A file that arrived must bear the full name or have its new one reported; a name may not
        // be shortened in silence.
        EXPECT_TRUE(files.empty() || files[0] == name || !progress.renamed.empty());
    }
}

// Formats whose folder records end with a separator read these as records of the root folder; the others
// keep the member under the name that they give one without a name.
TEST_P(Traversal, MembersNamedOnlyBySeparatorsAreKeptOrAreTheRoot)
{
    // Only the start is compared, because a sample's name may say more than its format.
    const std::string format = GetParam().name;
    const bool separatorMarksFolders = format.starts_with("zip") || format.starts_with("tar") ||
                                       format.starts_with("lzh") || format.starts_with("pak");
    // These writers leave out a name that holds no file's name: there is nothing to report.
    const bool writerDropsName = format.starts_with("gzip") || format.starts_with("zoo");
    for (const char* name : {"/", "\\", "//", "./", "/./", "\\\\"})
    {
        SCOPED_TRACE(name);
        CRecordingProgress progress;
        const CRefPtr<CArchiver> archive = OpenFromMemory(Forge(name), progress);
        std::string failure;
        const Names files = Extract(archive, progress, failure);
        EXPECT_EQ(failure, "");
        // No file and no failure: the record was taken for the root folder, which is allowed for
        // these formats only.
        if (files.empty() && separatorMarksFolders)
            continue;
        ASSERT_EQ(files.size(), 1u);
        EXPECT_TRUE(writerDropsName || !progress.renamed.empty()) << "The new name was not reported";
        // Read from the archive and not from the disk, as Extract has already removed its files.
        EXPECT_EQ(ReadAll(ListFiles(*archive).at(0)), kPayload);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Traversal, testing::ValuesIn(GetWriters()),
                         testing::PrintToStringParamName());
// There a byte such as 0x95 makes the next one part of a character, even a backslash.
INSTANTIATE_TEST_SUITE_P(Japanese, Traversal, testing::ValuesIn(GetWriters()),
                         testing::PrintToStringParamName());

// A link to the outside, and then a file through that link.
TEST_F(ForeignTraversal, LinksAreNoWayOut)
{
    // The transformation turns real/x into link/x, so the archive holds a link to the outside
    // first and then a file whose path leads through it. The zip is converted from the tar and
    // holds the same pair. The sources are removed afterwards, while "outside" stays, empty.
    m_directory.MustRun(
        "mkdir outside in in/real && cd in && echo data >real/x && ln -s \"$PWD/../outside\" link && "
        "tar -cf ../links.tar link real/x --transform s/real/link/ && "
        "bsdtar --format zip -cf ../links.zip @../links.tar && cd .. && rm -r in");
    for (const char* name : {"links.tar", "links.zip"})
    {
        SCOPED_TRACE(name);
        CRecordingProgress progress;
        std::string failure;
        // The result is dropped on purpose: refusing the archive is as good as extracting it,
        // provided that the folder outside stays empty.
        FailureOf([&] { Extract(OpenTestArchive(m_directory, name, &progress), progress, failure); });
        EXPECT_EQ(m_directory.List("outside"), Names());
    }
}

// The names that these headers carry take the place of the harmless one in the member's own.
TEST_F(ForeignTraversal, TarsExtendedNamesAreRenamedAndReported)
{
    m_directory.Write("x", kPayload);
    for (const std::string format : {"gnu", "pax", "ustar"})
    {
        SCOPED_TRACE(format);
        // -P keeps the leading dots that tar would strip. Fifty times "./" and then "../../x" make
        // 107 characters, more than the 100 of a tar header's name field, so the name needs the
        // format's means for long ones. Commas delimit the expression because the new text
        // contains slashes. The name leads two folders up from the destination, which is still
        // inside the scratch folder.
        m_directory.MustRun("tar -P --format " + format + " -cf a.tar x --transform 's,^," +
                            Repeat("./", 50) + "../../,'");
        ExpectRenamedAndReported(m_directory.Read("a.tar"));
    }
}

// RAR has no writer of ours, so its names are forged here, with folders between by backslashes.
TEST_F(ForeignTraversal, RarNamesAreRenamedAndReported)
{
    const std::string absolute = m_directory.Path("x.y").GetString();
    for (const std::string& name : {std::string("..\\..\\x.y"), std::string("a\\..\\..\\..\\x.y"), absolute,
                                    m_directory.UnixPath("x.y"), std::string("C:x.y")})
    {
        SCOPED_TRACE(name);
        rarTestMember member;
        member.name = name;
        member.data = kPayload;
        ExpectRenamedAndReported(RarTestArchive(std::vector<rarTestMember>{member}));
    }
}

// Every reader: those that the program registers and those that it does not. Names that hold nothing but
// separators and dots leave a member with no name at all, which must still be a file of its own.
TEST_F(ForeignTraversal, MembersNamedOnlyBySeparatorsAreNamedAndReported)
{
    const NamelessCase cases[] = {
        {"uu", RUNTIME_CLASS(CUUEncodeArchiver), Writer(RUNTIME_CLASS(CUUEncodeArchiver)), "NoTitle"},
        {"xx", RUNTIME_CLASS(CXXEncodeArchiver), Writer(RUNTIME_CLASS(CXXEncodeArchiver)), "NoTitle"},
        {"mail", RUNTIME_CLASS(CIMailArchiver), Writer(RUNTIME_CLASS(CIMailArchiver)), "Item1"},
        {"binhex", RUNTIME_CLASS(CBinHexArchiver), Writer(RUNTIME_CLASS(CBinHexArchiver)), "Untitled"},
        {"stuffit", RUNTIME_CLASS(CStuffitArchiver), Writer(RUNTIME_CLASS(CStuffitArchiver)), "memory"},
        {"rar", RUNTIME_CLASS(CRarArchiver), ForgeRar, "memory", '\\'},
        {"arc", RUNTIME_CLASS(CArcArchiver), ForgeArc, "memory"},
        {"cab", RUNTIME_CLASS(CCabArchiver), ForgeCabinet, "memory", '\\'},
        {"macbinary", RUNTIME_CLASS(CMacBinaryArchiver), ForgeMacBinary, "memory"},
        {"compactpro", RUNTIME_CLASS(CCompactProArchiver), ForgeCompactPro, "memory"},
    };
    for (const NamelessCase& row : cases)
    {
        const std::string sep(1, row.separator);
        // Four names for each of the ten formats, written with the separator that the format
        // itself uses.
        for (const std::string& name : {sep, sep + sep, "." + sep, sep + "." + sep})
        {
            SCOPED_TRACE(std::string(row.label) + " " + name);
            CRecordingProgress progress;
            // The reader is created from its class and not through identification, which would not
            // find the formats that the program leaves unregistered.
            const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(row.format);
            const std::string bytes = row.forge(name);
            // Where recognition would have found the text of a BinHex file: one this short is not recognised.
            const FileSize offset = row.format == RUNTIME_CLASS(CBinHexArchiver) ? bytes.find("\n:") + 2 : 0;
            const std::string failure =
                FailureOf([&] { archive->OpenArchive(MakeRef<CBufferFile>(bytes), offset, &progress); });
            // Ends the test at once, as the archive below cannot be used if it did not open.
            ASSERT_EQ(failure, "");
            std::string extractFailure;
            const Names files = Extract(archive, progress, extractFailure);
            EXPECT_EQ(extractFailure, "");
            // Compares the whole list, so a second file or another name fails as well.
            EXPECT_EQ(files, Names{row.unnamed});
            // RAR's names are reported with forward slashes, as they are shown.
            std::string shown = name;
            // For RAR, the name "\" is shown as "/", and "/ -> memory" is accepted beside the name
            // as it was forged. With a forward slash as separator both forms are the same.
            std::ranges::replace(shown, '\\', '/');
            const std::vector<std::string> reported = {name + " -> " + row.unnamed};
            const std::vector<std::string> reportedAsShown = {shown + " -> " + row.unnamed};
            EXPECT_TRUE(progress.renamed == reported || progress.renamed == reportedAsShown)
                << testing::PrintToString(progress.renamed);
            // A member without a name of its own must still give its full data.
            for (CArchiverFile* file : ListFiles(*archive))
                EXPECT_EQ(ReadAll(file), kPayload);
        }
    }
}
