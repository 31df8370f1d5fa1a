/*
 * Compares the checksum filters with Python's results and with values worked out by hand. One
 * table pairs each filter with a Python expression; a generated script prints the answers
 * algorithm by algorithm and length by length, and the test must read them in that same order.
 * Each input is fed whole, byte by byte and in random pieces, which must all give the same text.
 */
#include "framework/checksums/BToACRC.h"
#include "framework/checksums/CRC16.h"
#include "framework/checksums/CRC32.h"
#include "framework/checksums/MD5.h"
#include "framework/streams/DataBuffer.h"
#include "tests/support/Printers.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <random>
#include <sstream>

namespace
{

// The arguments are part of the template, so each instance is a function without parameters and
// fits the table's pointer.
template <class Calculator, auto... Arguments>
std::unique_ptr<CCRCBase> Make()
{
    return std::make_unique<Calculator>(Arguments...);
}

struct Algorithm
{
    std::unique_ptr<CCRCBase> (*make)();
    // A Python expression for the checksum text of the bytes d.
    const char* reference;
};

// The first expression undoes zlib's final inversion, since the filter gives the register as it
// stands. The polynomials passed to crc include their top bit, and True selects the reflected form
// that the swapped filters use.
const Algorithm kAlgorithms[] = {
    {Make<CCRC32SwappedFilter, kCRC32SwappedPolynomial, kCRC32Initial>,
     "'%08X' % (zlib.crc32(d) ^ 0xFFFFFFFF)"},
    {Make<CCRC32Filter, kCRC32Polynomial, 0x12345678>, "'%08X' % crc(0x104C11DB7, 0x12345678, False)(d)"},
    {Make<CCRC16Filter, kCRC16CcittPolynomial, 0x1234>, "'%04X' % binascii.crc_hqx(d, 0x1234)"},
    {Make<CCRC16SwappedFilter, kCRC16SwappedPolynomial, 0>, "'%04X' % crc(0x18005, 0, True)(d)"},
    {Make<CCRC16SwappedFilter, kCRC16SwappedCcittPolynomial, 0x1234>,
     "'%04X' % crc(0x11021, 0x1234, True)(d)"},
    {Make<CCRCMD5Filter>, "hashlib.md5(d).hexdigest().upper()"}};

// One line for each algorithm and length, over that many bytes from the end of the data.
std::string AskPython(const std::string& data, const std::vector<int>& lengths)
{
    std::string script = "import binascii, crcmod, functools, hashlib, zlib\n"
                         "crc = functools.cache(crcmod.mkCrcFun)\n"
                         "data = open('data', 'rb').read()\n"
                         "tails = []\n";
    // Counting from the front makes length 0 an empty tail; a slice from -0 would give all the
    // data.
    for (const int length : lengths)
        script += "tails.append(data[len(data) - " + std::to_string(length) + ":])\n";
    for (const Algorithm& algorithm : kAlgorithms)
        script += std::string("for d in tails: print(") + algorithm.reference + ")\n";

    const CTestDirectory directory;
    directory.Write("data", data);
    directory.Write("reference.py", script);
    return directory.MustRun("/usr/bin/python3 reference.py");
}

TEST(Checksum, AgreesWithPythonHoweverTheDataAreDivided)
{
    const std::string data = RandomBytes(5000);
    // The generator has its default seed, so lengths and pieces are the same in each run.
    std::mt19937 random;
    std::vector<int> lengths;
    // Past 128 bytes the CRC-32 of Zip folds blocks of 16 in lanes of 64: these reach every remainder of both
    // on either side of that start, beside the tables' rows.
    for (int length = 0; length <= 330; ++length)
        lengths.push_back(length);
    for (int i = 0; i < 20; ++i)
        lengths.push_back(random() % data.size());

    std::istringstream answers(AskPython(data, lengths));
    for (const Algorithm& algorithm : kAlgorithms)
    {
        for (const int length : lengths)
        {
            const BYTE* bytes = reinterpret_cast<const BYTE*>(data.data()) + data.size() - length;
            const auto whole = algorithm.make();
            whole->Update(bytes, length);

            const auto singly = algorithm.make();
            for (int i = 0; i < length; ++i)
                singly->UpdateByte(static_cast<signed char>(bytes[i]));

            const auto inPieces = algorithm.make();
            for (int done = 0, piece; done < length; done += piece)
            {
                // A piece may be 0 bytes long, so an empty update in the middle must change
                // nothing.
                piece = std::min<int>(random() % 100, length - done);
                inPieces->Update(bytes + done, piece);
            }

            std::string expected;
            answers >> expected;
            for (const CCRCBase* calculator : {whole.get(), singly.get(), inPieces.get()})
                ASSERT_EQ(calculator->CreateValue()->ToString(), expected.c_str())
                    << algorithm.reference << length;
        }
    }
}

TEST(Checksum, BToAKeepsThreeChecks)
{
    CBToACRCFilter filter(0, 0, 0);
    const BYTE first = 0x80;
    filter.Update(&first, 1);
    filter.UpdateByte(0x01);
    // From 0x80 and 0x01, the exclusive or is 0x81. The sum adds one more per byte: 0x81, then
    // 0x83. The third doubles before adding: 0x80, then 0x101.
    EXPECT_EQ(filter.CreateValue()->Clone()->ToString(), "00000081 00000083 00000101");
    EXPECT_FALSE(CBToACRCValue(0x81, 0x83, 0x100).IsEqual(filter.CreateValue().get()));

    // The sum overflows from 0xFFFFFFFF to 0, and the top bit of the third value comes round as 1.
    CBToACRCFilter wrapping(0, 0xFFFFFFFF, 0x80000000);
    wrapping.UpdateByte(0);
    EXPECT_TRUE(CBToACRCValue(0, 0, 1).IsEqual(wrapping.CreateValue().get()));
}

TEST(Checksum, ValuesCompareAndGiveTheirBytes)
{
    const CCRC32Value value(0x1A2B);
    const CCRC16Value narrow(0x1A2B);
    EXPECT_TRUE(value.IsEqual(value.Clone().get()));
    // The same number in another width is a different checksum.
    EXPECT_FALSE(value.IsEqual(&narrow));
    EXPECT_FALSE(value.IsEqual(nullptr));

    EXPECT_TRUE(std::ranges::equal(value.ToDataBuffer().GetSpan(), std::array{0x2B, 0x1A, 0, 0}));

    std::string bytes = "xxxxx";
    // Three bytes cannot hold the four of a CRC-32, so the call gives -1. The narrow value writes
    // its two bytes, low one first, and leaves the rest untouched.
    EXPECT_EQ(value.GetBytes(bytes.data(), 3), -1);
    EXPECT_EQ(narrow.GetBytes(bytes.data(), 5), 2);
    EXPECT_EQ(bytes, "\x2B\x1Axxx");
}

} // namespace
