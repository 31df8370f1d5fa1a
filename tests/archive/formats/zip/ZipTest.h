/*
 * Provides the fixture that the zip tests share: a scratch folder with sample files, and helpers
 * that pack them, open archives and compare the result with the folder. A typical test calls Pack
 * or a command-line tool, then Open, then ExpectSameFiles, while handmade archives come from
 * RunPython. The archiver library is one object for all tests, so the constructor and destructor
 * set and reset its options around each of them.
 */
#pragma once

#include "archive/ArchiverLibrary.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <algorithm>

// A scratch folder whose folder "in" holds files of all kinds.
class ZipTest : public testing::Test
{
protected:
    ZipTest()
    {
        m_dir.Write("in/text.txt", TextLikeBytes(40000));
        m_dir.Write("in/empty", "");
        m_dir.Write("in/docs/noise.bin", RandomBytes(20000));
        m_dir.Write("in/docs/deep/runs.bin", RepetitiveBytes(50000));
        // The trailing slash makes a folder, which stays empty so that tests notice if folders
        // without files get lost.
        m_dir.Write("in/hollow/", "");
        GetArchiverLibrary()->SetChunkSettings(CArchiverLibrary::kGuessPartNames);
    }

    ~ZipTest() override
    {
        // Both settings are reset whatever the test did, because the next one uses the same
        // library object.
        GetArchiverLibrary()->SetChunkSettings(0);
        GetArchiverLibrary()->SetLowercaseNames(false);
    }

    CRefPtr<CArchiver> Open(const std::string& name, CProgressManager* progress = nullptr) const
    {
        return OpenTestArchive(m_dir, name, progress);
    }

    std::string RunPython(const std::string& script) const
    {
        // The quoted END keeps the shell from expanding dollar signs and backslashes, so the
        // script reaches Python unchanged. kBuilder relies on the imports made here.
        return m_dir.MustRun("/usr/bin/python3 - <<'END'\nimport io, struct, zipfile, zlib\n" + script +
                             "\nEND");
    }

    void ExpectSameFiles(CArchiver* archive, const std::string& folder = "in") const
    {
        const Names names = m_dir.List(folder);
        // The lists must agree in order too. A mismatch leaves just this function, and the calling
        // test goes on.
        ASSERT_EQ(ListTree(archive), names);
        for (const std::string& name : names)
        {
            if (name.ends_with('/'))
                continue;
            // The bytes are compared inside EXPECT_TRUE so that a failure prints the name and not
            // thousands of bytes.
            EXPECT_TRUE(ReadAll(GetEntry(archive, name.c_str())) == m_dir.Read(folder + '/' + name)) << name;
        }
    }

    // None of them may even warn.
    void ExpectToolsAccept(const std::string& name, const std::string& password = "none") const
    {
        // A password is passed even for plain archives, so that no tool stops to ask for one.
        // Python's testzip returns None if all is well, which sys.exit turns into 0, or else the
        // name of a bad member, which gives status 1.
        const ToolResult result =
            m_dir.Run("f=" + name + " p=" + password + R"(; unzip -P $p -t $f && 7z t -p$p $f && )" +
                      R"(/usr/bin/python3 -c 'import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); )" +
                      R"(z.setpassword(sys.argv[2].encode()); sys.exit(z.testzip())' $f $p)");
        EXPECT_EQ(result.status, 0) << result.output;
        EXPECT_EQ(result.output.find("WARNING"), std::string::npos) << result.output;
    }

    static CCompressData Packing(int methodCode = kZipMethodDeflate, const char* password = nullptr)
    {
        // Without a password the encryption method stays null, and the entries are packed
        // unencrypted.
        return CCompressData(
            {.targetMethod = MakeRef<CZipArchiver>()->FindCompressMethodByCode(methodCode),
             .encryptionMethod = password ? CZipArchiver::GetTraditionalEncryption() : nullptr,
             .password = password});
    }

    CRefPtr<CArchiver> Pack(const CCompressData& options = Packing()) const
    {
        const CRefPtr<CArchiver> archive = MakeRef<CZipArchiver>();
        CopyChildren(DiskFile(m_dir, "in"), archive, options);
        return archive;
    }

    const CTestDirectory m_dir;
};
