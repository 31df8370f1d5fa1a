/*
 * Makes contents and names for tests. The contents follow from size and seed alone, so a failure
 * can be repeated; unique names come from the system's random source instead.
 */
#include "tests/support/TestData.h"

#include "platform/String.h"

#include <algorithm>
#include <random>

std::string RandomBytes(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    // The standard fixes the numbers of mt19937, but not those of its distributions, so the low
    // byte of each number is used directly.
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

std::string TextLikeBytes(std::size_t size, unsigned seed)
{
    static constexpr const char* kWords[] = {
        "the",   "of",     "and",    "a",       "to",     "in",      "is",       "that",
        "it",    "with",   "from",   "archive", "file",   "folder",  "disk",     "copy",
        "old",   "letter", "number", "quickly", "window", "between", "remember", "question",
        "River", "Monday", "1997,",  "however", "zebra",  "jumps.",  "(maybe)",  "extraordinary"};
    constexpr unsigned kWordsPerLine = 10;

    std::mt19937 random(seed);
    std::string text;
    while (text.size() < size)
    {
        // The smaller of two draws makes the first words the common ones.
        const std::size_t first = random() % std::size(kWords);
        // Drawn in a statement of its own, since the order of two draws within one call would be
        // up to the compiler.
        const std::size_t second = random() % std::size(kWords);
        // Of the 1024 possible pairs, 63 give "the" and one gives "extraordinary".
        text += kWords[std::min(first, second)];
        text += random() % kWordsPerLine == 0 ? '\n' : ' ';
    }
    // The last word may run past the size and is cut, so the text can end within a word.
    text.resize(size);
    return text;
}

std::string RepetitiveBytes(std::size_t size)
{
    constexpr std::size_t kRunLength = 1000;
    constexpr std::size_t kLongestPeriod = 7;

    std::string bytes(size, '\0');
    // The period changes every 1000 bytes, from 1 up to 7 and then back to 1: the first 1000 bytes
    // are all 'a', the next 1000 alternate between 'a' and 'b'.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % (i / kRunLength % kLongestPeriod + 1));
    return bytes;
}

std::string MakeUniqueName()
{
    static std::random_device random;
    return FormatText("q32-%08x%04x", random(), random() & 0xFFFF).GetString();
}

std::string SourcePath(const std::string& relative)
{
    return SOURCE_ROOT "/" + relative;
}
