/*
 * Checks how the engine splits a command line into words and which options it takes from it.
 * Splitting is tested directly, while ReadOptions runs under RunAsProgram, because a malformed
 * option ends the program.
 */
#include "sfx/posix/Platform.h"
#include "tests/sfx/harness/ScriptedUser.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

TEST(StubCommandLine, SplitsLikeTheRunTimeLibrary)
{
    // NULs are shown as '|', and even an empty text gives one empty word. In the first word a
    // backslash is literal and the closing quote ends the word; in later ones \\" gives one
    // backslash and a quote that opens or closes, \" a plain quote.
    const std::pair<std::string, std::string> cases[] = {
        {"", "|"},
        {"a \t b  ", "a|b|"},
        {R"("first word"next)", "first word|next|"},
        {R"(a\"b c)", R"(a\"b|c|)"},
        {R"(x "a b"c "" d)", "x|a bc||d|"},
        {R"(x a\\b a\\"b c" a\\\"b)", R"(x|a\\b|a\b c|a\"b|)"},
        {R"(x "a""b c" "open\)", R"(x|a"b c|open\|)"},
    };
    for (const auto& [text, expected] : cases)
    {
        std::vector<char> buffer(text.size() + 1);
        std::string words(buffer.data(), SplitCommandLine(text.c_str(), buffer.data()));
        std::ranges::replace(words, '\0', '|');
        EXPECT_EQ(words, expected);
    }
}

TEST(StubCommandLine, ReadsItsTwoOptionsAndIgnoresOtherWords)
{
    // A password keeps its first 49 characters; the "cut" behind them is dropped.
    const std::string longest(49, 'p');
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"other /EXTRACT", true, ""},
        {"/extract=1 /extrac -extract /pas=x", false, ""},
        {"/PaSs=Secret /extract", true, "Secret"},
        {"/pass=" + longest + "cut", false, longest},
    };
    for (const auto& [text, starts, password] : cases)
        RunAsProgram([&] {
            EXPECT_EQ(ReadOptions(text.c_str()), starts) << text;
            EXPECT_EQ(g_password, password);
        });

    for (const char* text : {"/pass", "/password=x"})
    {
        const CScriptedUser user;
        EXPECT_EQ(RunAsProgram([&] { ReadOptions(text); }), EXIT_FAILED);
        EXPECT_EQ(user.m_messages, std::vector<std::string>{"Invalid option"});
    }
}

} // namespace
