/*
 * Runs the whole engine on small archives and compares the files it writes, its exit code and what
 * it told the user. Extract puts an archive behind a four-byte stub, starts the engine on that
 * file and unpacks into "out" of a scratch folder. The scripted user supplies answers and collects
 * messages, which pile up until a test clears them. Some archives are built from Member objects
 * with fields changed on purpose, others come from the 7-Zip and zip command-line tools.
 */
#include "sfx/engine/SfxLayout.h"
#include "sfx/posix/Platform.h"
#include "tests/sfx/engine/Archives.h"
#include "tests/sfx/harness/ScriptedUser.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace
{

using Texts = std::vector<std::string>;

// Members stand back to back, each converted to its bytes, and the directory signature closes
// them.
std::string Archive(const std::vector<Member>& members)
{
    std::string bytes;
    for (const Member& member : members)
        bytes += member;
    return bytes + kDirectory;
}

class StubExtraction : public testing::Test
{
protected:
    // Extracts into "out" and returns the exit code.
    int Extract(const std::string& archive, bool overwrite = false)
    {
        m_folder.Write("sfx.exe", "stub" + archive);
        return RunAsProgram([&] {
            StartEngine(m_folder.UnixPath("sfx.exe").c_str());
            ExtractAll(m_folder.UnixPath("out").c_str(), overwrite);
            // Exactly one file may be open once ExtractAll has returned, so an output file or an
            // earlier part left open fails the test.
            EXPECT_EQ(CountOpenFiles(), 1u);
        });
    }

    // "one.txt", deflated, and "two.bin", stored, from 7-Zip.
    std::string EncryptedArchive()
    {
        m_folder.Write("one.txt", m_one);
        m_folder.Write("two.bin", m_two);
        // Once in 256 times the random header lets the empty password pass; 82 is unzip's "wrong password".
        m_folder.MustRun("for attempt in {1..8}; do rm -f made.zip;"
                         " 7z a -tzip -mem=ZipCrypto -pright made.zip one.txt two.bin;"
                         " unzip -P '' -t made.zip one.txt; [ $? = 82 ] && exit; done");
        return m_folder.Read("made.zip");
    }

    void ExpectBothFiles()
    {
        EXPECT_EQ(m_folder.Read("out/one.txt"), m_one);
        EXPECT_EQ(m_folder.Read("out/two.bin"), m_two);
    }

    const std::string m_one = TextLikeBytes(200), m_two = RandomBytes(40);
    CTestDirectory m_folder;
    CScriptedUser m_user;
};

TEST_F(StubExtraction, WritesFilesAndFoldersAndSkipsOtherMethods)
{
    // The extra field lies between name and data. If its length were not skipped, the file would
    // begin with "12345".
    Member withExtra("extra.txt", "behind an extra field");
    withExtra.extra = "12345";
    // The marker in front is that of a split archive; \10 is octal, so its last byte is 8. Method
    // 12 is not supported: the member is passed over without a message and the exit code stays 0.
    EXPECT_EQ(Extract("PK\7\10" + Archive({{"one.txt", m_one},
                                           {"two.bin", m_two, 0},
                                           {"bzip2.txt", "?", 12},
                                           {"empty/", "", 0},
                                           {"docs/deep/none.txt", "", 0},
                                           withExtra})),
              0);
    EXPECT_EQ(m_folder.List("out"), (Texts{"docs/", "docs/deep/", "docs/deep/none.txt", "empty/", "extra.txt",
                                           "one.txt", "two.bin"}));
    ExpectBothFiles();
    // Only the part behind the last slash is shown, which is empty for "empty/". The skipped
    // member is shown too.
    EXPECT_EQ(m_user.m_membersShown, (Texts{"one.txt", "two.bin", "bzip2.txt", "", "none.txt", "extra.txt"}));
    EXPECT_EQ(m_user.m_messages, Texts{});
}

TEST_F(StubExtraction, ReportsDamagedMembersAndGoesOn)
{
    Member badCrc("crc", m_one), badStream("stream", m_one), overlong("overlong", m_two, 0);
    // The header's CRC is wrong by one bit but the data is intact, so the file is still written in
    // full.
    badCrc.crc ^= 1;
    // Sets both bits of the block type, giving the reserved type 3, so decoding stops at the first
    // block.
    badStream.data[0] |= 6;
    // A stored member that claims far more bytes than its data has.
    overlong.size = 0xFFFFFFFF;
    EXPECT_EQ(Extract(Archive({badCrc, badStream, overlong, {"good", "good"}})), 0);
    EXPECT_EQ(m_user.m_messages, (Texts{"verify crc", "verify stream", "verify overlong"}));
    EXPECT_EQ(m_folder.Read("out/crc"), m_one);
    EXPECT_EQ(m_folder.Read("out/good"), "good");
}

TEST_F(StubExtraction, ReportsAFullDisk)
{
    m_folder.Write("out/", "");
    // Every write to /dev/full fails for want of space. Overwriting is on, so that the existing
    // link raises no question.
    std::filesystem::create_symlink("/dev/full", m_folder.UnixPath("out/full"));
    Extract(Archive({{"full", m_one}}), true);
    EXPECT_EQ(m_user.m_messages, Texts{"verify full"});
}

TEST_F(StubExtraction, ReplacesOnlyWithConsent)
{
    // Overwrite flag, the user's answer, and the contents expected afterwards. In the last case
    // the answer would be no, but with overwriting on nobody is asked.
    const std::tuple<bool, bool, std::string> cases[] = {
        {false, false, m_one}, {false, true, "new"}, {true, false, "new"}};
    for (const auto& [overwrite, answer, expected] : cases)
    {
        // Restores the old contents, which an earlier round may have replaced.
        m_folder.Write("out/d/a", m_one);
        m_user.m_replaces = answer;
        m_user.m_messages.clear();
        Extract(Archive({{"d/a", "new"}}), overwrite);
        EXPECT_EQ(m_folder.Read("out/d/a"), expected);
        EXPECT_EQ(m_user.m_messages, overwrite ? Texts{} : Texts{"replace d/a"});
    }
}

TEST_F(StubExtraction, NamesStayInsideTheDestination)
{
    // Both slashes separate names. Windows drops dots and spaces at the end of a name, so ".. "
    // and "..." are refused like "..", and a colon could mean a drive or a stream.
    const Texts refused{"../a",  "..\\a", "d/../../a", "d\\..\\..\\a", "/../a", ".. /a",
                        ".../a", "../d/", "..",        "C:a",          "C:/a",  "a:stream"};
    // These are accepted: leading slashes are dropped, a "." part vanishes, and dots beside other
    // characters are harmless to the path.
    std::vector<Member> members{{"/root", ""}, {"\\\\host\\share", ""}, {"./..a", ""}, {"a..", ""}};
    Texts messages;
    for (const std::string& name : refused)
    {
        members.emplace_back(name, "");
        messages.push_back("create " + name);
    }
    Extract(Archive(members));
    EXPECT_EQ(m_user.m_messages, messages);
    // Lists the whole scratch folder and not just "out", so a file written beside the destination
    // would show up.
    EXPECT_EQ(m_folder.List(),
              (Texts{"out/", "out/..a", "out/a..", "out/host/", "out/host/share", "out/root", "sfx.exe"}));
}

TEST_F(StubExtraction, ReportsAnOverlongNameAndGoesOn)
{
    // A name of 250 characters fits and one of 251 does not. The message shows the refused name
    // cut to 250, and the next member is still extracted.
    const std::string longest(250, 'n');
    Extract(Archive({{longest + "x", "too long"}, {longest, "fits"}}));
    EXPECT_EQ(m_user.m_messages, Texts{"create " + longest});
    EXPECT_EQ(m_folder.MustRun("cat out/" + longest), "fits");
}

TEST_F(StubExtraction, SizesCannotLeadBackToAnEarlierHeader)
{
    // The header takes 30 bytes and the name one. With the header at offset 4 the data starts at
    // 35, and 35 + 0xFFFFFFE1 wraps to 4 in 32 bits: the next header would be this one again, for
    // ever. The unsupported method makes the engine skip the data by that size.
    Member circle("a", "", 12);
    circle.compressedSize = -31;
    EXPECT_EQ(Extract(Archive({circle})), EXIT_FAILED);
    EXPECT_EQ(m_user.m_messages, Texts{"Error reading from archive."});
}

TEST_F(StubExtraction, FindsTheArchiveUpToTheSearchLimit)
{
    // Behind the "stub" that Extract puts first.
    const std::string padding(SFX_SEARCH_LIMIT_32 - SFX_SIGNATURE_SIZE - 4, ' ');
    // Stub and padding together put the end of the first signature exactly at the search limit.
    // One more space moves it beyond, and the archive is not found.
    EXPECT_EQ(Extract(padding + Archive({{"a", "a"}})), 0);
    EXPECT_EQ(Extract(padding + ' ' + Archive({{"b", "b"}})), EXIT_FAILED);
    EXPECT_EQ(m_folder.List("out"), Texts{"a"});
    EXPECT_EQ(m_user.m_messages, Texts{"Internal error. Bad download?"});
}

TEST_F(StubExtraction, AsksOnceForThePasswordOfAllMembers)
{
    // Two encrypted members but a single answer: a second question would find no password and show
    // up as a second message.
    m_user.m_passwords = {"right"};
    EXPECT_EQ(Extract(EncryptedArchive()), 0);
    EXPECT_EQ(m_user.m_messages, Texts{"password"});
    ExpectBothFiles();
}

TEST_F(StubExtraction, DecryptsMembersWithDataDescriptors)
{
    m_folder.Write("one.txt", m_one);
    m_folder.Write("two.bin", m_two);
    m_folder.MustRun("zip -P right made.zip one.txt two.bin");
    // Set before the engine runs, as /pass= would do, so no question is asked.
    std::strcpy(g_password, "right");
    EXPECT_EQ(Extract(m_folder.Read("made.zip")), 0);
    EXPECT_EQ(m_user.m_messages, Texts{});
    ExpectBothFiles();
}

TEST_F(StubExtraction, GivingUpOnThePasswordEndsTheWalkAndSparesAnExistingFile)
{
    // Without a prepared password the user cancels. That is no failure, but the walk ends: one.txt
    // has been created and is empty, and two.bin is never reached.
    const std::string archive = EncryptedArchive();
    EXPECT_EQ(Extract(archive), 0);
    EXPECT_EQ(m_folder.List("out"), Texts{"one.txt"});
    EXPECT_EQ(m_folder.Read("out/one.txt"), "");

    // The output file is there before the password is known, so an existing one must keep its
    // contents until decryption can begin.
    m_folder.Write("out/one.txt", "the only copy");
    Extract(archive, true);
    EXPECT_EQ(m_folder.Read("out/one.txt"), "the only copy");
}

TEST_F(StubExtraction, APartMayEndAnywhere)
{
    const std::string archive = EncryptedArchive();
    // Starts at 4 so that the first part holds the whole signature. The second part has only seven
    // bytes, fewer than a header, so one header can stretch over all three parts.
    for (std::size_t cut = 4; cut < archive.find(kDirectory); ++cut)
    {
        SCOPED_TRACE(cut);
        std::filesystem::remove_all(m_folder.UnixPath("out"));
        m_folder.Write("part2.zip", archive.substr(cut, 7));
        m_folder.Write("part3.zip", archive.substr(cut + 7));
        m_user.m_passwords = {"right"};
        // Only the second part is named by the user; the engine has to derive "part3.zip" from
        // "part2.zip".
        m_user.m_partPaths = {m_folder.UnixPath("part2.zip")};
        ASSERT_EQ(Extract(archive.substr(0, cut)), 0);
        ExpectBothFiles();
    }
}

TEST_F(StubExtraction, GuessesTheNameOfTheThirdPart)
{
    const std::string archive = Archive({{"one.txt", m_one, 0}});
    // The last number before the extension goes up by one: 9 becomes 10, and 02 becomes 3 without
    // its zero. After ".exe" comes ".zip". A name without a number gives no guess, so the user is
    // asked for part 3 and, with no path left, cancels.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"DATA9.ZIP", "DATA10.ZIP", true}, {"7.ZIP", "8.ZIP", true},   {"set2.exe", "set3.zip", true},
        {"v1.0-02.a", "v1.0-3.a", true},   {"plain2", "plain3", true}, {"DATA.ZIP", "DATA1.ZIP", false},
    };
    for (const auto& [second, third, guessed] : cases)
    {
        m_folder.Write(second, archive.substr(50, 50));
        m_folder.Write(third, archive.substr(100));
        // The backslash must count as a separator too; in "7.ZIP" the digits begin right behind
        // it.
        m_user.m_partPaths = {m_folder.UnixPath() + '\\' + second};
        m_user.m_messages.clear();
        // Overwriting is on because one.txt remains from the round before.
        EXPECT_EQ(Extract(archive.substr(0, 50), true), guessed ? 0 : EXIT_FAILED) << second;
        EXPECT_EQ(m_user.m_messages, (guessed ? Texts{"part 2"} : Texts{"part 2", "part 3"})) << second;
    }
}

TEST_F(StubExtraction, AnEmptyPartInsideAMemberIsAReadError)
{
    m_folder.Write("empty.zip", "");
    m_user.m_partPaths = {m_folder.UnixPath("empty.zip")};
    // Header and name take 37 bytes, so the cut at 50 falls into the data. The engine must not go
    // on to ask for a part 3.
    EXPECT_EQ(Extract(Archive({{"one.txt", m_one}}).substr(0, 50)), EXIT_FAILED);
    EXPECT_EQ(m_user.m_messages, (Texts{"part 2", "Error reading from archive."}));
}

} // namespace
