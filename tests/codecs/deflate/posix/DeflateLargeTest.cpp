/*
 * Round trips of large inputs between the Deflate filter and Python's zlib, in both directions.
 * Two background threads encode the input at different levels while the main thread has zlib
 * compress the same plain file and decodes the result; files in the test directory carry the data
 * between processes.
 */
#include "codecs/deflate/Zip8Filter.h"
#include "tests/support/FilterRunner.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirectory.h"

#include <future>
#include <gtest/gtest.h>

namespace
{

constexpr std::size_t kSize = 100 * 1000 * 1000;

// The two efforts that our levels come to, and zlib's, each with a thread to itself.
void RoundTripWithZlib(const std::string& plain)
{
    const CTestDirectory directory;
    directory.Write("plain", plain);
    const auto encode = [&](int level) {
        directory.Write("ours" + std::to_string(level),
                        Encode(RUNTIME_CLASS(CZip8Filter), plain, {.level = level}));
    };
    auto normal = std::async(std::launch::async, encode, 0);
    auto best = std::async(std::launch::async, encode, CLZSSFilter::kBestLevel);

    const std::string python = "/usr/bin/python3 -c \"import zlib; plain = open('plain', 'rb').read(); ";
    // Negative wbits give raw Deflate, without zlib's header and checksum.
    directory.MustRun(python + "open('theirs', 'wb').write(zlib.compress(plain, wbits=-15))\"");
    EXPECT_TRUE(Decode(RUNTIME_CLASS(CZip8Filter), directory.Read("theirs")) == plain);

    // get() waits until both files are written, and rethrows what an encoder threw.
    normal.get();
    best.get();
    // 'ours3' exists only while kBestLevel is 3.
    directory.MustRun(python + "assert all(zlib.decompress(open(name, 'rb').read(), -15) == plain "
                               "for name in ('ours0', 'ours3'))\"");
}

} // namespace

TEST(DeflateLarge, Random)
{
    RoundTripWithZlib(RandomBytes(kSize));
}

TEST(DeflateLarge, Text)
{
    RoundTripWithZlib(TextLikeBytes(kSize));
}

TEST(DeflateLarge, Repetitive)
{
    RoundTripWithZlib(RepetitiveBytes(kSize));
}
