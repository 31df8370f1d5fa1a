// The program registers its formats from their descriptors. It must recognise exactly what it did when it
// registered each signature by hand, with its own flag and in its own order: that registration stands here as
// the reference.

#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/binhex/BinHexArchiver.h"
#include "archive/formats/btoa/BToAArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"
#include "framework/progress/ProgressManager.h"
#include "tests/hostile/harness/BufferFile.h"
#include "tests/hostile/harness/RegressionCorpus.h"
#include "tests/hostile/harness/SampleArchives.h"
#include "tests/hostile/harness/UnregisteredFormats.h"
#include "tests/support/Failures.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace
{

// This list is the expected result, so a change to it changes what the test demands and not what
// the program does.
void RegisterFormatsByHand()
{
    constexpr bool kAtStart = true;
    constexpr bool kAnywhere = false;
    // Each pair is the signature's length in bytes and the bytes as one number, first byte
    // highest: {4, 0x504B0304} stands for 'P', 'K', 3, 4, the form in which AddSignatures writes
    // it.
    RegisterArchiverClass({2, 0x60EA}, kAnywhere, RUNTIME_CLASS(CArjArchiver));
    RegisterArchiverClass({4, 0x7862746F}, kAnywhere, RUNTIME_CLASS(CBToAArchiver));
    RegisterArchiverClass({2, 0x1F9D}, kAtStart, RUNTIME_CLASS(CCompressArchiver));
    RegisterArchiverClass({2, 0x1F9F}, kAtStart, RUNTIME_CLASS(CFreezeArchiver));
    RegisterArchiverClass({2, 0x1F8B}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    RegisterArchiverClass({2, 0x1FEC}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    RegisterArchiverClass({2, 0x2D6C}, kAnywhere, RUNTIME_CLASS(CLharcArchiver));
    RegisterArchiverClass({4, 0x535A4444}, kAtStart, RUNTIME_CLASS(CMSCompressArchiver));
    RegisterArchiverClass({4, 0x5041434B}, kAtStart, RUNTIME_CLASS(CQuakePackArchiver));
    RegisterArchiverClass({4, 0x52617221}, kAnywhere, RUNTIME_CLASS(CRarArchiver));
    RegisterArchiverClass({4, 0x53495421}, kAnywhere, RUNTIME_CLASS(CStuffitArchiver));
    // Four zero bytes, which the inputs with a run of zeros in front offer before the archive
    // itself begins.
    RegisterArchiverClass({4, 0x00000000}, kAnywhere, RUNTIME_CLASS(CTarArchiver));
    RegisterArchiverClass({4, 0x504B0304}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0506}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0708}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x5A4F4F20}, kAnywhere, RUNTIME_CLASS(CZooArchiver));
    // These four are registered by class alone, without a signature. Mail stands before uuencode,
    // and AddTie's input depends on that order.
    RegisterArchiverClass(RUNTIME_CLASS(CBinHexArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CIMailArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CUUEncodeArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CXXEncodeArchiver));
}

// While it lives, identification knows the reference's formats.
class CByHandScope
{
public:
    CByHandScope()
    {
        // The registry is shared by the whole program and already holds its formats; without this
        // the reference would be added to them instead of taking their place.
        UnregisterArchiverClasses();
        RegisterFormatsByHand();
    }

    ~CByHandScope()
    {
        // Puts the program's own formats back however the scope is left, so that later calls of
        // Identify and other tests find them registered.
        UnregisterArchiverClasses();
        RegisterArchiveFormats();
    }

    // A copy would reset the registry when it is destroyed, while the first object still counts on
    // the reference's formats.
    CByHandScope(const CByHandScope&) = delete;
    CByHandScope& operator=(const CByHandScope&) = delete;
};

// Such as "CZipArchiver@37", "CZipArchiver by its end" or "none".
std::string Identify(const std::string& bytes)
{
    CProgressManager silent;
    IdentifiedFormat found;
    // A failure becomes part of the answer, so that the two registrations are also compared in
    // where and how they fail.
    const std::string failure = FailureOf([&] {
        const CRefPtr<CBufferFile> file = MakeRef<CBufferFile>(bytes);
        found = IdentifyArchiveFormat(
            *file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, &silent), &silent);
    });
    if (!failure.empty())
        return "failed: " + failure;
    if (!found.format)
        return "none";
    // The offset is left out for a format found by its end, so the comparison does not cover it
    // there.
    return found.format->m_lpszClassName +
           (found.foundByEnd ? std::string(" by its end") : '@' + std::to_string(found.offset));
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    // The search goes on behind the inserted text. When "\n" becomes "\r\n", the new "\n" would
    // otherwise be found again without end. An empty text to look for is not allowed for.
    for (std::size_t at = 0; (at = text.find(from, at)) != text.npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

using Inputs = std::vector<std::pair<std::string, std::string>>;

// Each archive where it was made and behind other bytes, in pieces, with a changed first byte, and with other
// line ends: where the flags, the order or the lines would tell.
void AddVariants(Inputs& inputs, const std::string& name, const std::string& bytes)
{
    // Flipping 0x20 in the first byte spoils a signature that begins there: 'P', 0x50, becomes
    // 'p', 0x70.
    std::string changed = bytes;
    if (!changed.empty())
        changed[0] ^= 0x20;
    // Eleven inputs for each archive. The single byte in front moves the archive to offset 1,
    // where a signature that counts only at the start must no longer be taken. An archive shorter
    // than 16 bytes is simply repeated whole as its first bytes, and with an odd size the second
    // half is the longer one.
    inputs.insert(inputs.end(), {
                                    {name, bytes},
                                    {name + " behind a byte", 'x' + bytes},
                                    {name + " behind noise", RandomBytes(1000, 7) + bytes},
                                    {name + " behind zeros", std::string(700, '\0') + bytes},
                                    {name + " twice", bytes + bytes},
                                    {name + " first bytes", bytes.substr(0, 16)},
                                    {name + " first half", bytes.substr(0, bytes.size() / 2)},
                                    {name + " second half", bytes.substr(bytes.size() / 2)},
                                    {name + " changed", changed},
                                    {name + " CR LF", Replace(bytes, "\n", "\r\n")},
                                    {name + " CR", Replace(bytes, "\n", "\r")},
                                });
}

// Every signature that either registration knows, alone and followed by other bytes, at the start and further
// in.
void AddSignatures(Inputs& inputs)
{
    // These are built from literals, so a zero byte inside one would end it there. The four zeros
    // registered for tar are met through the padding before and after instead. The 19 signatures
    // in three positions with three endings make 171 inputs.
    const std::string signatures[] = {
        "\x60\xEA", "xbtoa Begin\n", "\x1F\x9D",     "\x1F\x9F", "\x1F\x8B", "\x1F\xEC", "-lh0-",
        "SZDD",     "PACK",          "Rar!\x1A\x07", "SIT!",     "PK\3\4",   "PK\5\6",   "PK\7\x08PK\3\4",
        "ZOO 2.10", "\xC0\x03",      "MSCF",         "\x1A\x08", "BZh9"};
    for (const std::string& signature : signatures)
    {
        for (const std::string& before : {std::string(), std::string(3, ' '), std::string(600, '\0')})
        {
            for (const std::string& after : {std::string(), std::string(600, '\0'), RandomBytes(600, 3)})
            {
                // The name gives the lengths around the signature, such as "SZDD at 3+600".
                inputs.emplace_back(signature + " at " + std::to_string(before.size()) + '+' +
                                        std::to_string(after.size()),
                                    before + signature + after);
            }
        }
    }
}

std::string Padded(std::string line, std::size_t size)
{
    // Also cuts a line that is longer than the size; the sizes used here are all larger than their
    // text.
    line.resize(size, 'A');
    return line;
}

// Lines that two text formats take at once, where the order decides: mail headers that are uuencoded lines
// too.
void AddTie(Inputs& inputs)
{
    // The first character of a uuencoded line, less 32, is its number of bytes, and every six bits
    // take one character. 'F' is 70, so 38 bytes: 304 bits need 51 characters, and the first one
    // makes 52. In the same way 'T' stands for 52 bytes and a line of 71, and 'S' for 51 bytes and
    // a line of 69. Changing the first letter of a header means computing its length anew.
    inputs.emplace_back("uuencoded mail headers", "begin 644 a\n" + Padded("FROM: A", 52) + '\n' +
                                                      Padded("TO: B", 71) + '\n' + Padded("SUBJECT: C", 69) +
                                                      "\n\nbody\n");
}

Inputs MakeInputs()
{
    Inputs inputs;
    // The unregistered samples are here too, so that both registrations are seen to leave those
    // formats alone.
    for (const std::span<const SampleArchive> samples :
         {GetSampleArchives(), GetUnregisteredSampleArchives()})
    {
        for (const SampleArchive& sample : samples)
            AddVariants(inputs, sample.name, MakeSample(sample));
    }
    // Taken whichever target a case belongs to, since identification has to cope with any bytes.
    for (const RegressionCase& known : LoadRegressionCorpus())
        AddVariants(inputs, known.name, known.input);
    AddSignatures(inputs);
    AddTie(inputs);
    inputs.insert(inputs.end(),
                  {
                      {"empty", ""},
                      {"text", TextLikeBytes(20000)},
                      {"noise", RandomBytes(130000)},
                      {"begin line alone", "begin 644 a.txt\n"},
                      {"BinHex announcement alone", "(This file must be converted with BinHex 4.0)\n"},
                      {"mail headers alone", "From: a@b\nMIME-Version: 1.0\n\n"},
                  });
    return inputs;
}

TEST(Registration, RecognisesWhatTheRegistrationByHandDid)
{
    // Made once, so that both registrations judge the very same bytes.
    const Inputs inputs = MakeInputs();
    std::vector<std::string> expected;
    {
        // The inner block ends the scope before the second round; without it the reference would
        // be compared with itself.
        const CByHandScope byHand;
        for (const auto& [name, bytes] : inputs)
            expected.push_back(Identify(bytes));
    }
    std::map<std::string, int> recognised;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        const std::string found = Identify(inputs[i].second);
        EXPECT_EQ(found, expected[i]) << inputs[i].first;
        // Keeps what stands before the first '@' or space: "CZipArchiver@37" counts for
        // "CZipArchiver". "none" has neither and stays whole, while a failure is cut to "failed:",
        // colon included, which the last loop relies on.
        ++recognised[found.substr(0, found.find_first_of("@ "))];
    }

    // Each of the program's formats, and none of the engine's others, is among what was recognised.
    for (const CRuntimeClass* format : GetArchiveFormats())
        EXPECT_GT(recognised[format->m_lpszClassName], 0) << format->m_lpszClassName;
    // The loop above has added a zero entry for a format that was not recognised. That does no
    // harm here, because such a name is in the list.
    for (const auto& [format, count] : recognised)
    {
        EXPECT_TRUE(format == "none" || format == "failed:" ||
                    std::ranges::any_of(
                        GetArchiveFormats(),
                        [&](const CRuntimeClass* listed) { return format == listed->m_lpszClassName; }))
            << format;
    }
}

} // namespace
