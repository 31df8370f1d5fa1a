/*
 * Checks which extractor stub a save picks and when it asks or refuses. ExtractorTest writes the
 * stub's id into the placeholder, so GetSavedStubId can read the choice back from a.exe, and it
 * records messages in s_messages while answering them with s_answer. When the chosen type cannot
 * do the job, the save proposes another one, and Cancel ends it. The refusals further down fail
 * although the answer is OK. The last test calls IsValid83Name directly, without the fixture.
 */
#include "archive/formats/zip/ZipHeaderOptions.h"
#include "archive/formats/zip/sfx/DosNames.h"
#include "tests/archive/formats/zip/sfx/ExtractorTest.h"

namespace
{

using enum ExtractorType;
using ExtractorChoice = ExtractorTest;

// Far more than these archives need. It is the request to split that affects the choice, not the
// number of parts that result.
constexpr int kPartSize = 50000;

TEST_F(ExtractorChoice, FollowsTheOptionsAndAsksOnceWhenTheyCannotWork)
{
    const struct
    {
        ExtractorType type;
        bool folderChoice;
        const char* path;
        const char* password;
        int partSize;
        UINT id;
        // Null where the chosen type can do the job, so that no message may appear; otherwise a
        // piece of the one expected message.
        const char* question = nullptr;
    } cases[] = {
        {Dos, true, "A", nullptr, 0, 142},
        {Compact16, false, "DIR/A", nullptr, 0, 139},
        {Installer16, false, "A", nullptr, 0, 143},
        {Installer16, true, "A", nullptr, 0, 151},
        {Installer16, false, "DIR/A", "secret", 0, 149},
        {Installer16, true, "A", nullptr, kPartSize, 150},
        {Installer32, false, "verylongname.txt", nullptr, 0, 144},
        {Installer32, true, "A", nullptr, 0, 147},
        {Installer32, false, "A", nullptr, kPartSize, 145},
        {Installer32, true, "A", "secret", 0, 148},
        {ExtractorType{7}, false, "A", nullptr, 0, 144},
        {Installer16, true, "verylongname.txt", nullptr, 0, 147, "a filename (verylongname.txt)"},
        {Dos, false, "long folder/long name", nullptr, 0, 144, "a filename (long folder)"},
        {Dos, false, "A", "secret", 0, 145, "can't extract encrypted files"},
        {Compact16, true, "long name", nullptr, kPartSize, 148, "in several parts"},
    };
    // ExtractorType{7} is no listed type and ends up with 144, as Installer32 does. A question
    // leads to a 32-bit stub that keeps the folder choice: Installer16 with a long name gets 147
    // with it, Dos gets 144 without. The last row has two obstacles, a long name and several
    // parts, yet only one question is allowed.
    for (const auto& [type, folderChoice, path, password, partSize, id, question] : cases)
    {
        SCOPED_TRACE(std::to_string(id) + " for " + path);
        const CRefPtr<CArchiver> archive = MakeArchive(type, path, Packing(kZipMethodDeflate, password));
        archive->SetBoolOption("SEAllowDirectoryChange", folderChoice);
        s_messages.clear();
        s_answer = kButtonOk;
        Save(archive, partSize);
        EXPECT_EQ(GetSavedStubId(), id);
        // Behind the 100 stub bytes, 142 and 139 have the archive at once, while the installers
        // have the settings block, whose magic starts with JA.
        EXPECT_EQ(m_dir.Read("a.exe").substr(kStubSize, 2), id == 142 || id == 139 ? "PK" : "JA");
        ASSERT_EQ(s_messages.size(), question ? 1u : 0u);
        if (!question)
            continue;
        EXPECT_NE(s_messages[0].find(question), std::string::npos) << s_messages[0];
        // The same save again, now declined: it has to fail and add no file.
        s_answer = kButtonCancel;
        EXPECT_EQ(FailureOfSave(archive, partSize), "cancelled");
    }
}

TEST_F(ExtractorChoice, RefusesAnotherMethodEvenBehindAnEncryptedEntry)
{
    // An encrypted first entry already settles that a larger stub is needed. The search must still
    // go on to the second entry, whose method no stub can unpack.
    const CRefPtr<CArchiver> archive = MakeArchive(Installer32, "first", Packing(kZipMethodStore, "secret"));
    constexpr int kImplode = 6;
    AddEntry(archive, "dir/old.txt", "data")->SetCompressMethod(archive->FindCompressMethodByCode(kImplode));
    EXPECT_EQ(FailureOfSave(archive), "cancelled");
    EXPECT_EQ(s_messages, Names{"The file old.txt uses a compression format not supported by the self "
                                "extractors. Saving will be aborted."});
}

TEST_F(ExtractorChoice, RefusesAnyCipherButTheTraditionalOne)
{
    m_dir.MustRun("zip -qj -P secret a.zip in/text.txt");
    const CRefPtr<CArchiver> archive = Open("a.zip");
    EXPECT_EQ(FailureOfSave(archive), "");
    // Marks the entry as strongly encrypted without touching its data. The save before it raised
    // no message, as the count of 1 below confirms, because zip -P uses the traditional cipher.
    GetEntry(archive, "text.txt")->SetIntOption(kZipAttributes, kZipFlagStrongEncryption);
    EXPECT_EQ(FailureOfSave(archive), "cancelled");
    ASSERT_EQ(s_messages.size(), 1u);
    EXPECT_TRUE(s_messages[0].starts_with("The file text.txt was encrypted in a way not supported"));
}

TEST_F(ExtractorChoice, NeedsAnEntryAndAStub)
{
    EXPECT_EQ(FailureOfSave(MakeRef<CZipArchiver>()), "An empty archive can't be saved as a self extractor.");
    // With length 0 the placeholder source returns an empty span, which counts as a missing stub.
    s_stubSize = 0;
    EXPECT_EQ(FailureOfSave(MakeArchive(Dos)),
              "The self extractor of this type is missing from the program.");
}

TEST(DosNames, HaveEightAndThreePlainCharacters)
{
    // The empty name and a bare final dot pass. The last name uses the full 8 and 3 characters,
    // all of them punctuation.
    for (const char* name : {"", "README.TXT", "12345678", "a.", "~$#!-_{}.(@)"})
        EXPECT_TRUE(IsValid83Name(name)) << name;
    // In turn: nine characters, a four-letter extension, two dots, a space, three forbidden signs,
    // a control character and a non-ASCII letter.
    for (const char* name : {"123456789", "a.html", "a.b.c", "a b", "a+b", "a.[", "a\"", "\x7F", "caf\xE9"})
        EXPECT_FALSE(IsValid83Name(name)) << name;
}

} // namespace
