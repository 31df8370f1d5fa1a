#include "archive/FormatRegistry.h"
#include "codecs/zip/ZipEncryptFilter.h"
#include "tests/archive/formats/zip/ZipTest.h"

namespace
{

// Gives its answers in turn, and then empty ones.
class CPasswordPrompt : public CProgressManager
{
public:
    explicit CPasswordPrompt(std::vector<CString> answers) : m_answers(std::move(answers)) {}

    CString AskPassword(bool retry, CTessaryFile*) override
    {
        retries.push_back(retry);
        return retries.size() <= m_answers.size() ? m_answers[retries.size() - 1] : CString();
    }

    std::vector<bool> retries;

private:
    std::vector<CString> m_answers;
};

// A wrong password that the entry's check byte lets through.
CString FindLuckyPassword(CArchiverFile& entry)
{
    ZipEncryptionHeader stored;
    entry.OpenRawStream(kModeSharedRead, nullptr, nullptr)->ReadExact(stored.data(), stored.size());
    for (int i = 0;; ++i)
    {
        const CString password = FormatText("wrong%i", i);
        ZipEncryptionHeader header = stored;
        CZipCipher(password).Decrypt(header);
        if (header.back() == GetZipCrcCheckByte(entry))
            return password;
    }
}

using ZipEncryption = ZipTest;

TEST_F(ZipEncryption, ReadsAndKeepsWhatRealToolsEncrypt)
{
    m_dir.MustRun("cd in; zip -qr -P secret ../zip.zip .; zip -qr -P secret - . | cat >../piped.zip; "
                  "7z a -psecret ../7z.zip .");
    for (const char* name : {"zip.zip", "piped.zip", "7z.zip"})
    {
        SCOPED_TRACE(name);
        const CRefPtr<CArchiver> archive = Open(name);
        const CRefPtr<CArchiverFile> entry = GetEntry(archive, "text.txt");
        EXPECT_TRUE(entry->GetAttributes() & kAttrEncrypted);
        CPasswordPrompt prompt({"wrong", "secret"});
        ReadAll(entry, &prompt);
        EXPECT_EQ(prompt.retries, (std::vector{false, true}));
        ExpectSameFiles(archive);

        // The check byte may have been made from the old time.
        entry->SetTime(entry->GetTime() + CTimeSpan(0, 5, 0, 0));
        SaveTestArchive(archive, m_dir, "saved.zip");
        ExpectToolsAccept("saved.zip", "secret");
    }
}

TEST_F(ZipEncryption, RealToolsDecryptNewAndReplacedEntries)
{
    const CRefPtr<CArchiver> archive = Pack(Packing(kZipMethodDeflate, "secret"));
    m_dir.Write("in/text.txt", "overwritten");
    WriteAll(GetEntry(archive, "text.txt"), "overwritten", Packing(kZipMethodStore, "secret"));
    const CRefPtr<CArchiverFile> empty = GetEntry(archive, "empty");
    const CRefPtr<CTessaryFile> staged = empty->BeginReplace();
    WriteAll(staged, "", Packing(kZipMethodStore, "secret"));
    empty->CommitReplace(staged);
    EXPECT_FALSE(empty->HasOption("ZipEncryptPassword"));
    ExpectSameFiles(archive);

    SaveTestArchive(archive, m_dir, "a.zip");
    ExpectToolsAccept("a.zip", "secret");
    m_dir.MustRun("unzip -P secret -d out a.zip && diff -r in out");
    EXPECT_EQ(
        RunPython("print({i.flag_bits for i in zipfile.ZipFile('a.zip').infolist() if not i.is_dir()})"),
        "{1}\n");
}

TEST_F(ZipEncryption, ANestedArchiveStaysEncryptedWhenItChanges)
{
    m_dir.MustRun("zip -qj inner.zip in/text.txt; zip -q -P secret a.zip inner.zip");
    CPasswordPrompt prompt({"secret"});
    const CRefPtr<CArchiver> archive = Open("a.zip");
    const CRefPtr<CArchiverFile> entry = GetEntry(archive, "inner.zip");
    const CRefPtr<CArchiver> nested = OpenRecognizedArchive(entry, &prompt);
    entry->AttachSubarchive(nested);
    AddEntry(nested, "added", "data");
    SaveTestArchive(archive, m_dir, "a.zip");

    EXPECT_NE(m_dir.Run("unzip -P '' -t a.zip").status, 0);
    EXPECT_EQ(m_dir.MustRun("unzip -qo -P secret a.zip && unzip -p inner.zip added"), "data");
}

TEST_F(ZipEncryption, NoTwoEntriesShareAKeyStream)
{
    const auto archive = MakeRef<CZipArchiver>();
    const auto encrypt = [&](const char* name) {
        const CRefPtr<CArchiverFile> entry =
            AddEntry(archive, name, "same", Packing(kZipMethodStore, "secret"));
        return ReadAll(*entry->OpenRawStream(kModeSharedRead, nullptr, nullptr));
    };
    EXPECT_NE(encrypt("a"), encrypt("b"));
}

TEST_F(ZipEncryption, GivesUpWhenNobodyAnswers)
{
    SaveTestArchive(Pack(Packing(kZipMethodDeflate, "secret")), m_dir, "a.zip");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    EXPECT_EQ(FailureOf([&] { ReadAll(GetEntry(archive, "text.txt")); }), "Decryption password incorrect");
}

TEST_F(ZipEncryption, APasswordThatPassesByChanceDoesNotCount)
{
    for (const int method : {kZipMethodStore, kZipMethodDeflate})
    {
        SaveTestArchive(Pack(Packing(method, "secret")), m_dir, "a.zip");
        const CRefPtr<CArchiver> archive = Open("a.zip");
        const CRefPtr<CArchiverFile> entry = GetEntry(archive, "text.txt");
        const CString lucky = FindLuckyPassword(*entry);

        CPasswordPrompt onlyLucky({lucky});
        EXPECT_NE(FailureOf([&] { ReadAll(entry, &onlyLucky); }), "");
        EXPECT_FALSE(archive->CreatePasswordIterator().Next());

        entry->SetPassword(lucky);
        CPasswordPrompt prompt({"secret"});
        EXPECT_TRUE(ReadAll(entry, &prompt) == m_dir.Read("in/text.txt"));

        entry->SetPassword(lucky);
        ExpectSameFiles(archive);
        EXPECT_EQ(entry->GetPassword(), "secret");
    }
}

TEST_F(ZipEncryption, DamageIsReportedAsSuch)
{
    const auto original = MakeRef<CZipArchiver>();
    AddEntry(original, "a", RandomBytes(1000), Packing(kZipMethodStore, "secret"));
    SaveTestArchive(original, m_dir, "a.zip");
    std::string bytes = m_dir.Read("a.zip");
    bytes[500] ^= 1;
    m_dir.Write("damaged.zip", bytes);

    const CRefPtr<CArchiver> archive = Open("damaged.zip");
    CPasswordPrompt prompt({"secret", "secret", "secret"});
    EXPECT_EQ(ArchiveErrorOf([&] { ReadAll(GetEntry(archive, "a"), &prompt); }), ArchiveError::CrcMismatch);
    EXPECT_EQ(prompt.retries.size(), 2u);
}

} // namespace
