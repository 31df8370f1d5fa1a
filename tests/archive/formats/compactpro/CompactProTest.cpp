/*
 * Checks the reading of Compact Pro archives against the unar tool. Each test first has Python
 * write an archive into the scratch directory, from plain and packed bytes that the test lays down
 * itself. The comparing tests then extract that archive twice, with unar and with our archiver,
 * and compare the two results as maps from path to contents. The last two tests need no unar: one
 * tries to save an archive, the other damages one byte by byte.
 */
#include "archive/formats/compactpro/CompactProArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

namespace
{

// Lays out archives as Compact Pro does. LZH data here has fixed codes of 8, 6 and 7 bits.
constexpr const char* kBuilder = R"(
import struct, sys, zlib

def crc(data):
    return zlib.crc32(data) ^ 0xFFFFFFFF

class Bits:
    def __init__(self):
        self.bits = []
    def put(self, value, count):
        self.bits += [(value >> i) & 1 for i in range(count - 1, -1, -1)]
    def align(self):
        self.bits += [0] * (-len(self.bits) % 8)
    def size(self):
        return len(self.bits) // 8
    def data(self):
        self.align()
        return bytes(int(''.join(map(str, self.bits[i:i + 8])), 2) for i in range(0, len(self.bits), 8))

def tables(out):
    for count, pair in ((128, 0x88), (32, 0x66), (64, 0x77)):
        out.put(count, 8)
        for _ in range(count):
            out.put(pair, 8)

# Tokens are a byte, or (length, distance).
def lzh(tokens):
    out = Bits()
    tables(out)
    weight, start = 0, out.size()
    for token in tokens:
        if weight >= 0x1FFF0:
            out.align()
            for _ in range(3 if (out.size() - start) % 2 else 2):
                out.put(0, 8)
            tables(out)
            weight, start = 0, out.size()
        if isinstance(token, int):
            out.put(1, 1); out.put(token, 8); weight += 2
        else:
            out.put(0, 1); out.put(token[0], 6); out.put(token[1] >> 6, 7); out.put(token[1] & 63, 6); weight += 3
    return out.data()

# What the tokens stand for, in a window of 8 KB that starts out as zeros.
def unlzh(tokens):
    window, out = bytearray(8192), bytearray()
    for token in tokens:
        for byte in [token] if isinstance(token, int) else [None] * token[0]:
            if byte is None:
                byte = window[(len(out) - token[1]) % 8192]
            window[len(out) % 8192] = byte
            out.append(byte)
    return bytes(out)

# Entries are ('dir', name, count) or (name, plain, packed, lzh, resource).
def archive(entries):
    body, records = b'', b''
    for entry in entries:
        if entry[0] == 'dir':
            records += bytes([0x80 | len(entry[1])]) + entry[1] + struct.pack('>H', entry[2])
            continue
        name, plain, packed, packedLzh, resource = entry
        records += bytes([len(name)]) + name + struct.pack(
            '>BI4s4sIIHIHIIII', 0, 8 + len(body), b'TEXT', b'ttxt', 2982844800, 2982844800, 0,
            crc(resource + plain), 4 if packedLzh else 0, len(resource), len(plain), len(resource), len(packed))
        body += resource + packed
    directory = struct.pack('>HB', len(entries), 5) + b'about' + records
    return bytes([1, 0, 0xC0, 0x03]) + struct.pack('>I', 8 + len(body)) + body + struct.pack('>I', crc(directory)) + directory

def save(name, entries):
    open(name, 'wb').write(archive(entries))
)";

class CompactPro : public testing::Test
{
protected:
    // Runs the builder and the test's script as one Python program, so the script can call save()
    // and lzh() directly. The quoted 'END' keeps the shell from touching the text, and escapes
    // such as \x81 reach Python as they are written.
    void Build(const std::string& script) const
    {
        dir.MustRun("/usr/bin/python3 - <<'END'\n" + std::string(kBuilder) + script + "\nEND");
    }

    CRefPtr<CArchiver> Open(const std::string& name) const
    {
        const CRefPtr<CArchiver> archive = new CCompactProArchiver;
        CProgressManager silent;
        archive->OpenArchive(DiskFile(dir, name), 0, &silent);
        return archive;
    }

    // Every member's path and bytes, as unar extracts them and as we do.
    std::map<std::string, std::string> Unar(const std::string& name) const
    {
        // The old folder goes first, so that files of an earlier archive cannot count. With -D
        // unar adds no enclosing folder, which would put a prefix before each path, and -k hidden
        // writes resource forks as separate "._" files that Files can skip.
        dir.MustRun("rm -rf unar && unar -q -D -k hidden -o unar " + name);
        return Files("unar");
    }

    std::map<std::string, std::string> Ours(CArchiver* archive) const
    {
        dir.MustRun("rm -rf ours");
        ExtractAll(archive, dir, "ours");
        return Files("ours");
    }

    // Leaves out folders, whose paths end with a slash, and the "._" files that hold resource
    // forks. An empty folder therefore never shows in a comparison of two maps and needs a check
    // of its own.
    std::map<std::string, std::string> Files(const std::string& folder) const
    {
        std::map<std::string, std::string> files;
        for (const std::string& path : dir.List(folder))
        {
            const bool fork = path.starts_with("._") || path.find("/._") != std::string::npos;
            if (!path.ends_with('/') && !fork)
                files[path] = dir.Read(folder + "/" + path);
        }
        return files;
    }

    CTestDirectory dir;
};

} // namespace

// The packed form of "one" is the byte '1' and a run with the count 4, which gives "1111". Its
// resource fork lies before the data, so a reader that mixed up the two lengths would return the
// wrong bytes.
TEST_F(CompactPro, ReadsFoldersAndForksAsUnarDoes)
{
    // The folder's count of 2 leaves the last file in the root; the empty folder takes nothing.
    Build(R"(
save('a.cpt', [('dir', b'folder', 2), (b'one', b'1111', b'1\x81\x82\x04', False, b'resources'),
               (b'two', b'22', b'22', False, b''), ('dir', b'empty', 0), (b'three', b'333', b'333', False, b'')])
)");
    const std::map<std::string, std::string> expected = {
        {"folder/one", "1111"}, {"folder/two", "22"}, {"three", "333"}};
    EXPECT_TRUE(Unar("a.cpt") == expected);
    const CRefPtr<CArchiver> archive = Open("a.cpt");
    EXPECT_TRUE(Ours(archive) == expected);
    // The maps hold no folders, so the empty one is looked up in the archive itself.
    EXPECT_TRUE(GetEntry(archive, "empty"));
    EXPECT_EQ(archive->GetComment(), "about");
    // The builder writes 2982844800, counted in seconds from 1904. Taking off the 2082844800
    // seconds between 1904 and 1970 leaves 900000000.
    EXPECT_EQ(GetEntry(archive, "three")->GetTime(), CTime(900000000));
}

// A count of 0 stands for the bytes 81 82 themselves, and the 82 can then be repeated: in the
// fourth case a count of 3 adds two more to it. An 81 without an 82 after it is plain data, as the
// third and fifth cases show.
TEST_F(CompactPro, ExpandsRunsAsUnarDoes)
{
    // The packed bytes, and what unar makes of them: a count takes in the byte before it.
    const std::pair<std::string, std::string> cases[] = {
        {"A\\x81\\x82\\x03", "AAA"},
        {"\\x81\\x82\\x00", "\\x81\\x82"},
        {"\\x81A", "\\x81A"},
        {"A\\x81\\x82\\x00\\x81\\x82\\x03", "A\\x81\\x82\\x82\\x82"},
        {"A\\x81\\x81\\x82\\x03", "A\\x81\\x81\\x81"},
        {"AB\\x81\\x82\\x04C", "ABBBBC"},
    };
    std::string entries;
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        // The expected bytes come first, as the builder takes the length and the checksum from
        // them; the packed bytes follow. Both are still escaped text here, which Python turns into
        // bytes.
        entries += "(b'r" + std::to_string(i) + "', b'" + cases[i].second + "', b'" + cases[i].first +
                   "', False, b''), ";
    }
    Build("save('r.cpt', [" + entries + "])");
    const std::map<std::string, std::string> unar = Unar("r.cpt");
    // Without this count, a member missing from both results would go unnoticed in the comparison
    // below.
    EXPECT_EQ(unar.size(), std::size(cases));
    EXPECT_TRUE(Ours(Open("r.cpt")) == unar);
}

// A literal weighs 2 and a match 3, and a block ends at 0x1FFF0, or 131056. The four matches weigh
// 12, so the first block takes 65522 of the 70000 literals and the other 4478 need a second block
// with new tables. The text has only the letters a to h, so no byte of it can start a run.
TEST_F(CompactPro, DecodesLzhAcrossBlocksAsUnarDoes)
{
    Build(R"(
import random
random.seed(5)
text = bytes(random.choice(b'abcdefgh') for _ in range(70000))
# Matches at every distance that the window has, also a whole window back.
tokens = list(text[:9000]) + [(10, 1), (64 - 1, 8191), (3, 0), (20, 4000)] + list(text[9000:])
save('l.cpt', [(b'short', b'ABBBB', lzh([65, 66, (3, 1)]), True, b''),
               (b'long', unlzh(tokens), lzh(tokens), True, b'')])
)");
    const std::map<std::string, std::string> unar = Unar("l.cpt");
    EXPECT_EQ(unar.at("short"), "ABBBB");
    // The four matches add 10, 63, 3 and 20 bytes to the literals. 63 is the longest length that
    // the builder's six bits can hold, and the distance 0 means 8192 bytes back.
    EXPECT_EQ(unar.at("long").size(), 70000u + 10 + 63 + 3 + 20);
    const CRefPtr<CArchiver> archive = Open("l.cpt");
    EXPECT_TRUE(Ours(archive) == unar);
    EXPECT_EQ(GetEntry(archive, "long")->GetCompressMethod()->GetName(), "LZH");
}

TEST_F(CompactPro, RefusesToSaveAndOffersNoMethodForWriting)
{
    Build("save('a.cpt', [(b'one', b'1', b'1', False, b'')])");
    const CRefPtr<CArchiver> archive = Open("a.cpt");
    EXPECT_EQ(FailureOf([&] { SaveTestArchive(archive, dir, "saved.cpt"); }),
              "saved.cpt can be read, but this type of archive cannot be saved.");
    // The refusal must come before a file is created, or an unusable one would stay on the disk.
    EXPECT_FALSE(dir.Exists("saved.cpt"));
    for (CCompressMethod* method : *archive->GetCompressMethods())
    {
        EXPECT_FALSE(method->CanEncode()) << method->GetName();
    }
}

// Each position gives two damaged archives: one with that byte inverted, and one cut off just
// before it, which at position 0 is an empty file.
TEST_F(CompactPro, SurvivesDamageAnywhere)
{
    Build(R"(
save('a.cpt', [('dir', b'folder', 1), (b'one', b'1111', b'1\x81\x82\x04', False, b'rsrc'),
               (b'lzh', b'ABBBB', lzh([65, 66, (3, 1)]), True, b'')])
)");
    const std::string good = dir.Read("a.cpt");
    for (std::size_t i = 0; i < good.size(); ++i)
    {
        std::string bad = good;
        bad[i] = static_cast<char>(~bad[i]);
        for (const std::string& bytes : {bad, good.substr(0, i)})
        {
            dir.Write("bad.cpt", bytes);
            // An error, or members that give as many bytes as they claim.
            FailureOf([&] {
                // The result of FailureOf is dropped, because an error is as good an outcome as
                // success. The first error ends the work on this archive, and its remaining
                // members are not read.
                const CRefPtr<CArchiver> archive = Open("bad.cpt");
                for (const CRefPtr<CArchiverFile>& entry : archive->GetEntries())
                {
                    if (!entry->IsFolder())
                    {
                        EXPECT_EQ(std::ssize(ReadAll(entry)), entry->GetSize());
                    }
                }
            });
        }
    }
}
