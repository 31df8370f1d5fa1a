// Every registered format against all the others. A new format adds its files to the corpus.

#include "archive/FormatRegistry.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

struct Sample
{
    std::string name;
    // Makes the file, from "text", "noise" and the samples before it.
    std::string command;
    std::string format;
    Names entries;
};

const std::string kLongName(100, 'n');

const Sample kCorpus[] = {
    {"v7.tar", "tar --format=v7 -cf v7.tar noise text", "CTarArchiver", {"noise", "text"}},
    {"gnu.tar", "tar --format=gnu -cf gnu.tar noise text", "CTarArchiver", {"noise", "text"}},
    {"pax.tar", "bsdtar --format=pax -cf pax.tar noise text", "CTarArchiver", {"noise", "text"}},
    {"info.zip", "zip -q info.zip noise text", "CZipArchiver", {"noise", "text"}},
    {"seven.zip", "7z a -tzip seven.zip noise text", "CZipArchiver", {"noise", "text"}},
    {"streamed.zip", "bsdtar --format=zip -cf streamed.zip noise text", "CZipArchiver", {"noise", "text"}},
    {"text.gz", "gzip -k text", "CGZipArchiver", {"text"}},
    // LHarc archives have their signature two bytes in, and are recognised anywhere.
    {"levels.lzh", "jlha c0q levels.lzh noise && jlha a1q levels.lzh text", "CLharcArchiver", {"noise", "text"}},
    {"level2.lha", "jlha c2q level2.lha noise text", "CLharcArchiver", {"noise", "text"}},
    {"lzh.exe", "cat /bin/true levels.lzh > lzh.exe", "CLharcArchiver", {"noise", "text"}},
    {"lzh.zip", "zip -q0 lzh.zip levels.lzh", "CZipArchiver", {"levels.lzh"}},
    {"made.arj", "arj a -m1 -y made.arj noise text >/dev/null", "CArjArchiver", {"noise", "text"}},
    {"arj.exe", "cat /bin/true made.arj > arj.exe", "CArjArchiver", {"noise", "text"}},
    {"arj.zip", "zip -q0 arj.zip made.arj", "CZipArchiver", {"made.arj"}},
    {"one.pak",
     R"({ printf 'PACK\x0d\0\0\0\x40\0\0\0!a'; head -c 55 /dev/zero; printf '\x0c\0\0\0\1\0\0\0'; } > one.pak)",
     "CQuakePackArchiver",
     {"a"}},
    {"stored.rar",
     "uudecode -o stored.rar " +
         SourcePath("build/deps/libarchive/libarchive/test/test_read_format_rar_windows.rar.uu"),
     "CRarArchiver",
     {"test.txt", "testdir/", "testdir/test.txt", "testemptydir/", "testshortcut.lnk"}},

    {"text.Z", "compress -cf text > text.Z", "CCompressArchiver", {"text"}},
    {"text.tx_", "cp text t.txt && mscompress t.txt && mv t.txt_ text.tx_", "CMSCompressArchiver", {"text.tx_"}},

    // A stored file "a" of one byte, as StuffIt 1.5 lays it out.
    {"one.sit",
     R"({ printf 'SIT!\0\1\0\0\0\x87rLau\1'; head -c 7 /dev/zero; printf '\0\0\1a'; head -c 84 /dev/zero; )"
     R"(printf '\0\0\0\1\0\0\0\0\0\0\0\1\0\0\x18\xc0'; head -c 6 /dev/zero; printf 'i\xd8!'; } > one.sit)",
     "CStuffitArchiver",
     {"a"}},

    // The outer format counts, however plain the inner one is to see.
    {"zip.tar", "tar -cf zip.tar info.zip", "CTarArchiver", {"info.zip"}},
    {"long.tar",
     "tar --format=ustar --transform s/.*/" + kLongName + "/ -cf long.tar info.zip",
     "CTarArchiver",
     {kLongName}},
    {"tar.zip", "zip -q0 tar.zip gnu.tar", "CZipArchiver", {"gnu.tar"}},
    {"gz.zip", "zip -q0 gz.zip text.gz", "CZipArchiver", {"text.gz"}},
    {"info.zip.gz", "gzip -k info.zip", "CGZipArchiver", {"info.zip"}},
    {"gnu.tar.gz", "gzip -k gnu.tar", "CGZipArchiver", {"gnu.tar"}},

    // Self-extractors, with offsets that count the program and that don't.
    {"joined.exe", "cat /bin/true info.zip > joined.exe", "CZipArchiver", {"noise", "text"}},
    {"adjusted.exe", "cp joined.exe adjusted.exe && zip -qA adjusted.exe", "CZipArchiver", {"noise", "text"}},
};

class Identification : public testing::Test
{
protected:
    void MakeCorpus()
    {
        directory.Write("text", TextLikeBytes(3000));
        directory.Write("noise", RandomBytes(3000));
        std::string script = "set -e";
        for (const Sample& sample : kCorpus)
            script += "; " + sample.command;
        directory.MustRun(script);
    }

    // Opens the file and reads all of it.
    CRefPtr<CArchiver> OpenAndTest(const std::string& name)
    {
        const CRefPtr<CArchiver> archive = OpenTestArchive(directory, name);
        for (CArchiverFile* entry : archive->GetEntries())
            ReadAll(entry);
        return archive;
    }

    CTestDirectory directory;
};

TEST_F(Identification, RecognisesWhatToolsMake)
{
    MakeCorpus();
    for (const Sample& sample : kCorpus)
    {
        SCOPED_TRACE(sample.name);
        const CRefPtr<CArchiver> archive = OpenAndTest(sample.name);
        EXPECT_EQ(archive->GetRuntimeClass()->m_lpszClassName, sample.format);
        EXPECT_EQ(ListTree(archive), sample.entries);
    }
}

TEST_F(Identification, ACutFileNeverPassesForLess)
{
    MakeCorpus();
    for (const Sample& sample : kCorpus)
    {
        const std::string whole = directory.Read(sample.name);
        for (const std::size_t size :
             {std::size_t{3}, std::size_t{20}, whole.size() / 5, whole.size() / 2, whole.size() - 30})
        {
            SCOPED_TRACE(sample.name + " cut to " + std::to_string(size));
            // Under its own name, which names the member of a format that stores none.
            const std::string cut = "cut/" + sample.name;
            directory.Write(cut, whole.substr(0, size));
            CRefPtr<CArchiver> archive;
            // A cut may take nothing but padding, or a directory that the format can do without.
            if (FailureOf([&] { archive = OpenAndTest(cut); }).empty())
            {
                EXPECT_EQ(ListTree(archive), sample.entries);
            }
        }
    }
}

TEST_F(Identification, RefusesOtherFiles)
{
    directory.Write("empty", "");
    directory.Write("noise", RandomBytes(130000));
    directory.Write("text", TextLikeBytes(20000));
    directory.Write("packing list", "PACKING LIST\n" + TextLikeBytes(1000));
    for (const int size : {4, 511, 4096, 130000})
        directory.Write("zeros" + std::to_string(size), std::string(size, '\0'));
    directory.Write("nearly zeros", std::string(10239, '\0') + 'x');
    directory.Write("blank fields", std::string(100, '\0') + std::string(412, ' '));
    // The archivers have the signatures of their formats in their code.
    directory.MustRun(
        "cp /bin/tar /bin/gzip /usr/bin/zip /usr/bin/unzip . && bzip2 -k text && 7z a text.7z text && "
        "echo text | bsdtar --format=cpio -cf text.cpio -T - && cp " +
        SourcePath("sfx/resources/Program.ico") +
        " . && "
        "cp /usr/i686-w64-mingw32/lib/libwinpthread-1.dll .");
    for (const std::string& name : directory.List())
        EXPECT_EQ(ArchiveErrorOf([&] { OpenTestArchive(directory, name); }), ArchiveError::Signature) << name;
}

} // namespace
