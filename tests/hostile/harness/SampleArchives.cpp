/*
 * Makes small archives in many formats, most of them from the same three files. kSamples lists
 * them, and MakeSample either runs a row's shell command in a temporary directory or has the row's
 * writer class build the archive in memory. Many rows also carry a function that is given the head
 * of an archive and tells whether it may count as complete; depending on the format, it looks at
 * the length, at the last line or at the chain of blocks.
 */
#include "tests/hostile/harness/SampleArchives.h"

#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"
#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/support/Archives.h"
#include "tests/support/TestData.h"

namespace
{

constexpr int kDeflate = 8;

bool EndsWithTarBlock(std::string_view head)
{
    // Looks at the length alone: 1536 bytes pass and 1537 do not, wherever in a member the cut
    // falls. An empty head passes too.
    return head.size() % 512 == 0;
}

// The signature alone is how an archive without a member is saved.
bool IsGZipSignature(std::string_view head)
{
    return head.size() == 2;
}

// RAR archives from before the end block stop after their last member.
bool EndsAtRarBlock(std::string_view head)
{
    // Goes through unsigned char because a plain char of 0x80 or more may be negative, and would
    // become a huge size_t.
    const auto byte = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(head[at])); };
    // The first block comes after the signature of 7 bytes. A head shorter than that never equals
    // this position and is refused.
    std::size_t block = 7;
    while (block + 7 <= head.size())
    {
        // Each block starts with 7 bytes: a checksum of two, the type, two of flags, and the size
        // of the header in two, low byte first.
        const std::size_t size = byte(block + 5) | byte(block + 6) << 8;
        // A header cannot be smaller than its fixed part; a size of 0 would also keep the loop at
        // the same block for ever.
        if (size < 7)
            return false;
        std::size_t next = block + size;
        // The top bit of the flags, or the type of a file block, says that data follows the
        // header, with its length in the next four bytes. A file block at 20 with a header of 40
        // and data of 700 leads to 20 + 40 + 700 = 760.
        if ((byte(block + 4) & 0x80 || byte(block + 2) == 0x74) && block + 11 <= head.size())
            next += byte(block + 7) | byte(block + 8) << 8 | byte(block + 9) << 16 | byte(block + 10) << 24;
        block = next;
    }
    // Equal only when the last block ends exactly where the head does. If the next block would
    // start at 20, a head of 20 bytes is complete, one of 25 has a partial header, and one of 15
    // lacks the end of the block before.
    return block == head.size();
}

// Whatever follows the end line of an encoded file is not read.
bool EndsWithEndLine(std::string_view head)
{
    // The line break in front is required, so that a longer line which merely finishes in these
    // letters does not count.
    return head.ends_with("\nend") || head.ends_with("\nend\n");
}

// A message may end anywhere; only parts that lack their closing boundary are known to be cut. A message of
// one part has none, so it is not among the samples.
bool IsMailCut(std::string_view)
{
    return true;
}

// python's base 85 fills the last group as btoa does; the checks are btoa's.
constexpr const char* kBToAByPython = R"(python3 -c 'import base64;d=open("text.txt","rb").read();x=s=r=0
for b in d+bytes(-len(d)%4):x^=b;s=(s+b+1)&0xFFFFFFFF;r=(((r<<1)|(r>>31))+b)&0xFFFFFFFF
open("'$out'","w").write("xbtoa Begin\n%s\nxbtoa End N %d %x E %x S %x R %x\n"%(base64.a85encode(d,pad=True,wrapcol=78).decode(),len(d),len(d),x,s,r))')";

// LHarc readers take an archive without its closing zero byte: one cut after a member is sound.
bool EndsAfterLharcMember(std::string_view head)
{
    std::size_t at = 0;
    // A member's fixed fields take 22 bytes; a zero in place of its first byte is the archive's
    // closing mark. As the first byte is not zero inside the loop, the header size is at least 1
    // and the position moves on every round.
    while (at + 22 <= head.size() && head[at] != 0)
    {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<BYTE>(head[at + i]));
        };
        const std::size_t packed = byte(7) | byte(8) << 8 | byte(9) << 16 | byte(10) << 24;
        // Level 2 stores the size of the whole header in two bytes. The older form has one byte,
        // which leaves out itself and the checksum after it: a first byte of 30 with 700 packed
        // bytes puts the next member at 30 + 2 + 700 = 732.
        const std::size_t headerSize = byte(20) == 2 ? (byte(0) | byte(1) << 8) : byte(0) + 2;
        if (byte(20) == 1)
            return false;
        at += headerSize + packed;
    }
    // With the next member due at 732, a head of 732 bytes is complete, while one of 740 has part
    // of another header and one of 600 lacks packed data.
    return at == head.size();
}

// These are joined to their neighbours as string literals, so the name has to be a literal too.
// The shell fills in $root and $out, which MakeWithTool sets; the last macro reads from
// libarchive's folder below build/deps.
#define OLD_ZIP(name) "base64 -d $root/tests/archive/formats/zip/samples/" name ".zip.b64 >$out"
#define OUR_RAR(name) "base64 -d $root/tests/archive/formats/rar/samples/" name ".rar.b64 >$out"
#define LIBARCHIVE_RAR(name) "uudecode -o $out $root/build/deps/libarchive/libarchive/test/" name ".rar.uu"

// A row has either a command or a writer. Commands run in the folder with the sample files, may
// use $out, $root and $password, and must leave the archive in $out; some need bash for their
// quoting. For a writer, methodBytes finds the compression method by name and otherwise methodCode
// does. Names are looked up from elsewhere, as by the decoders' seeds, so renaming a row means
// changing those too.
constexpr SampleArchive kSamples[] = {
    {.name = "zip_ours", .writer = RUNTIME_CLASS(CZipArchiver), .methodCode = kDeflate},
    {.name = "zip_ours_encrypted", .writer = RUNTIME_CLASS(CZipArchiver), .encrypted = true},
    {"zip_commented", "zip -r $out * && echo about | zip -z $out && echo note | zip -c $out text.txt"},
    {"zip_streamed", "zip -r - * | cat >$out"},
    {"zip_encrypted", "zip -r -P $password $out *"},
    {"zip_64", "zip -r -fz $out *"},
    {"zip_after_program", "(echo MZ; seq 30; bsdtar --format zip -cf - *) >$out"},
    {"zip_utf8", "mv text.txt $'t\\u00e9xt\\u3042.txt' && 7z a -tzip -mcu $out *"},
    {"zip_shrunk", OLD_ZIP("shrunk")},
    {"zip_imploded_4k", OLD_ZIP("imploded-4k-2trees")},
    {"zip_imploded_8k", OLD_ZIP("imploded-8k-3trees")},

    {.name = "gzip_ours",
     .writer = RUNTIME_CLASS(CGZipArchiver),
     .methodCode = kDeflate,
     .mayEndAfter = IsGZipSignature},
    {.name = "gzip_named", .command = "gzip -c text.txt >$out", .mayEndAfter = IsGZipSignature},
    {.name = "gzip_members",
     .command = "gzip -c text.txt folder/empty >$out",
     .mayEndAfter = IsGZipSignature},

    {.name = "tar_ours", .writer = RUNTIME_CLASS(CTarArchiver), .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_v7", .command = "tar -b1 --format v7 -cf $out *", .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_ustar_links",
     .command =
         "ln text.txt hard && ln -s text.txt soft && tar -b1 --format ustar -cf $out hard soft text.txt",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_gnu_long_name",
     .command = "mv text.txt $(printf %0120d 7) && tar -b1 --format gnu -cf $out *",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_pax",
     .command = "mv text.txt $(printf %0120d 7) && tar -b1 --format pax -cf $out 0*",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_sparse",
     .command = "truncate -s 20000 holes && echo end >>holes && tar -b1 -S -cf $out holes",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_sparse_records",
     .command =
         "truncate -s 20000 holes && echo end >>holes && tar -b1 -H pax --sparse-version 0.1 -cf $out holes",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_sparse_lines",
     .command =
         "truncate -s 20000 holes && echo end >>holes && tar -b1 -H pax --sparse-version 1.0 -cf $out holes",
     .mayEndAfter = EndsWithTarBlock},
    {.name = "tar_pax_global",
     .command = "tar -b1 -H pax -V label --pax-option uid=7,comment=all,comment:=one -cf $out text.txt",
     .mayEndAfter = EndsWithTarBlock},

    {.name = "pak_ours", .writer = RUNTIME_CLASS(CQuakePackArchiver)},

    {.name = "rar_stored", .command = LIBARCHIVE_RAR("test_read_format_rar"), .mayEndAfter = EndsAtRarBlock},
    {.name = "rar_windows", .command = LIBARCHIVE_RAR("test_read_format_rar_windows"), .mayEndAfter = EndsAtRarBlock},
    {.name = "rar20", .command = OUR_RAR("rar20"), .mayEndAfter = EndsAtRarBlock},
    {.name = "rar20_solid", .command = OUR_RAR("rar20_solid"), .mayEndAfter = EndsAtRarBlock},
    {.name = "rar15", .command = OUR_RAR("rar15"), .mayEndAfter = EndsAtRarBlock},
    {.name = "rar15_solid", .command = OUR_RAR("rar15_solid"), .mayEndAfter = EndsAtRarBlock},
    // Our writer is not among them: a file of a few bytes has too few lines to be told from text.
    {.name = "uu_sharutils", .command = "uuencode text.txt text.txt >$out", .mayEndAfter = EndsWithEndLine},
    {.name = "xx_ours", .writer = RUNTIME_CLASS(CXXEncodeArchiver), .mayEndAfter = EndsWithEndLine},
    {.name = "xx_uuenview", .command = "uuenview -x text.txt >$out", .mayEndAfter = EndsWithEndLine},

    // Our writer names nothing: a btoa text takes its name from the file that holds it.
    {.name = "btoa_python", .command = kBToAByPython},

    // Not our writer: a file of a few bytes makes too short a line to be told from text.
    {.name = "binhex_macutils", .command = "binhex -d text.txt >$out"},

    {.name = "mail_ours", .writer = RUNTIME_CLASS(CIMailArchiver), .methodCode = 4, .mayEndAfter = IsMailCut},
    {.name = "mail_mpack", .command = "mpack -s files -o $out folder/noise.bin", .mayEndAfter = IsMailCut},
    {.name = "compress_ours",
     .writer = RUNTIME_CLASS(CCompressArchiver),
     .cutMayShorten = true,
     .namesFromFile = true},
    {.name = "compress_b12", .command = "compress -cf -b12 text.txt >$out", .cutMayShorten = true},
    {.name = "mscompress_ours",
     .writer = RUNTIME_CLASS(CMSCompressArchiver),
     .methodCode = 'A',
     .namesFromFile = true},
    {"mscompress_tool", "mscompress text.txt && mv text.txt_ $out"},
    {.name = "freeze_ours", .writer = RUNTIME_CLASS(CFreezeArchiver), .namesFromFile = true},
    {.name = "lzh_ours",
     .writer = RUNTIME_CLASS(CLharcArchiver),
     .methodBytes = "-lh5-",
     .mayEndAfter = EndsAfterLharcMember},
    {.name = "lzh_levels",
     .command =
         "jlha c0q x.lzh text.txt && jlha a1q x.lzh folder/noise.bin && jlha a2q x.lzh folder/empty && "
         "mv x.lzh $out",
     .mayEndAfter = EndsAfterLharcMember},
    {.name = "arj_ours", .writer = RUNTIME_CLASS(CArjArchiver), .methodCode = 1},
    {"arj_method4",
     "arj a -m4 -y x.arj text.txt >/dev/null && arj a -m1 -y x.arj folder/* >/dev/null && mv x.arj $out"},
    {.name = "zoo_ours", .writer = RUNTIME_CLASS(CZooArchiver), .methodCode = 2},
    {.name = "sit_ours_rle", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 1},
    {.name = "sit_ours_lzw", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 2},
    {.name = "sit_ours_huffman", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 3},
    {.name = "sit_ours_lzah", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 5},
};

// Text comes first, for the formats that hold one file.
std::vector<std::pair<const char*, std::string>> GetSampleFiles()
{
    // Commands in kSamples use these paths literally, so a renamed file breaks their rows.
    return {{"text.txt", TextLikeBytes(700)}, {"folder/noise.bin", RandomBytes(60)}, {"folder/empty", ""}};
}

// The files go into a folder of their own and the archive beside it, so that a command which packs
// * does not find its own output.
std::string MakeWithTool(const char* command)
{
    const CTestDirectory directory;
    for (const auto& [path, bytes] : GetSampleFiles())
        directory.Write(std::string("in/") + path, bytes);
    // Files get a fixed time first, the same that MakeWithWriter sets, so that the archive does
    // not record when the test ran. Its seconds are even, since DOS times count in steps of two.
    // The variables are set in the same shell, so the command sees them, and && keeps it from
    // running after a failed step.
    directory.MustRun(
        "cd in && find . -exec touch -d '1997-03-04 05:06:08' {} + && out=../sample.out root='" +
        SourcePath("") + "' password=" + kSamplePassword + " && " + command);
    return directory.Read("sample.out");
}

// Takes the first encryption method that the format lists. It throws instead of returning null,
// because null is what MakeWithWriter passes for a sample without encryption.
CRefPtr<CCompressMethod> FindEncryption(const CArchiver& archive)
{
    for (CCompressMethod* method : *archive.GetCompressMethods())
    {
        if (method->GetKind() == MethodKind::Encryption)
            return method;
    }
    throw std::logic_error("The format has no encryption");
}

std::string MakeWithWriter(const SampleArchive& sample)
{
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(sample.writer);
    // Methods are looked up in the new archive itself, since names and codes belong to its format:
    // "-lh5-" is found by name, and 8 for zip by code.
    const CCompressData options({.targetMethod = sample.methodBytes
                                                     ? archive->FindCompressMethodByName(sample.methodBytes)
                                                     : archive->FindCompressMethodByCode(sample.methodCode),
                                 .encryptionMethod = sample.encrypted ? FindEncryption(*archive) : nullptr,
                                 .password = kSamplePassword});
    for (const auto& [path, bytes] : GetSampleFiles())
    {
        // A format that holds one file takes only text.txt: at the second file the count is 1, no
        // longer below the maximum of 1, and the rest are skipped.
        if (archive->GetFileCount() < archive->GetMaxFileCount())
            AddEntry(archive, path, bytes, options)->SetTime(CTime(1997, 3, 4, 5, 6, 8));
    }
    CProgressManager silent;
    return SaveToMemory(*archive, silent);
}

} // namespace

// The span points into a constant table, so it stays valid as long as the program runs.
std::span<const SampleArchive> GetSampleArchives()
{
    return kSamples;
}

// Builds the archive anew on every call, which for a command means new files and a new shell run;
// a caller that needs the bytes again should keep them.
std::string MakeSample(const SampleArchive& sample)
{
    return sample.command ? MakeWithTool(sample.command) : MakeWithWriter(sample);
}
