#include "tests/hostile/harness/SampleArchives.h"

#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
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
    return head.size() % 512 == 0;
}

// The signature alone is how an archive without a member is saved.
bool IsGZipSignature(std::string_view head)
{
    return head.size() == 2;
}

// LHarc readers take an archive without its closing zero byte: one cut after a member is sound.
bool EndsAfterLharcMember(std::string_view head)
{
    std::size_t at = 0;
    while (at + 22 <= head.size() && head[at] != 0)
    {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::size_t>(static_cast<BYTE>(head[at + i]));
        };
        const std::size_t packed = byte(7) | byte(8) << 8 | byte(9) << 16 | byte(10) << 24;
        const std::size_t headerSize = byte(20) == 2 ? (byte(0) | byte(1) << 8) : byte(0) + 2;
        if (byte(20) == 1)
            return false;
        at += headerSize + packed;
    }
    return at == head.size();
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
    const CCompressData options({.targetMethod = sample.methodBytes
                                                     ? archive->FindCompressMethodByName(sample.methodBytes)
                                                     : archive->FindCompressMethodByCode(sample.methodCode),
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
