#include "tests/hostile/harness/SampleArchives.h"

#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/support/Archives.h"
#include "tests/support/TestData.h"

namespace
{

constexpr int kDeflate = 8;

bool EndsWithTarBlock(std::string_view head)
{
    return head.size() % 512 == 0;
}

// The signature alone is how an archive without a member is saved.
bool IsGZipSignature(std::string_view head)
{
    return head.size() == 2;
}

#define OLD_ZIP(name) "base64 -d $root/tests/archive/formats/zip/samples/" name ".zip.b64 >$out"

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

    {.name = "sit_ours_rle", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 1},
    {.name = "sit_ours_lzw", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 2},
    {.name = "sit_ours_huffman", .writer = RUNTIME_CLASS(CStuffitArchiver), .methodCode = 3},
};

// Text comes first, for the formats that hold one file.
std::vector<std::pair<const char*, std::string>> GetSampleFiles()
{
    return {{"text.txt", TextLikeBytes(700)}, {"folder/noise.bin", RandomBytes(60)}, {"folder/empty", ""}};
}

std::string MakeWithTool(const char* command)
{
    const CTestDirectory directory;
    for (const auto& [path, bytes] : GetSampleFiles())
        directory.Write(std::string("in/") + path, bytes);
    directory.MustRun(
        "cd in && find . -exec touch -d '1997-03-04 05:06:08' {} + && out=../sample.out root='" +
        SourcePath("") + "' password=" + kSamplePassword + " && " + command);
    return directory.Read("sample.out");
}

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
    const CCompressData options({.targetMethod = archive->FindCompressMethodByCode(sample.methodCode),
                                 .encryptionMethod = sample.encrypted ? FindEncryption(*archive) : nullptr,
                                 .password = kSamplePassword});
    for (const auto& [path, bytes] : GetSampleFiles())
    {
        if (archive->GetFileCount() < archive->GetMaxFileCount())
            AddEntry(archive, path, bytes, options)->SetTime(CTime(1997, 3, 4, 5, 6, 8));
    }
    CProgressManager silent;
    return SaveToMemory(*archive, silent);
}

} // namespace

std::span<const SampleArchive> GetSampleArchives()
{
    return kSamples;
}

std::string MakeSample(const SampleArchive& sample)
{
    return sample.command ? MakeWithTool(sample.command) : MakeWithWriter(sample);
}
