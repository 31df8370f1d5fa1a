#include "sfx/engine/CommandLine.h"

#include "sfx/engine/Decryption.h"
#include "sfx/engine/Engine.h"
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"

/* Where the splitting reads and writes. */
static const char* source;
static char* target;

static int IsBlank(int character)
{
    return character == ' ' || character == '\t';
}

static void CopyFirstWord(void)
{
    int quoted = *source == '"';
    source += quoted;
    while (*source && (quoted ? *source != '"' : !IsBlank(*source)))
        *target++ = *source++;
    if (*source)
        source++;
}

/* Before a quote two backslashes give one; true when one is left over to escape the quote. */
static int CopyBackslashes(void)
{
    unsigned count = 0;
    int escapes = 0;
    for (; *source == '\\'; source++)
        count++;
    if (*source == '"')
    {
        escapes = count & 1;
        count >>= 1;
    }
    while (count--)
        *target++ = '\\';
    return escapes;
}

static void CopyWord(void)
{
    int quoted = 0;
    for (;; source++)
    {
        if (!CopyBackslashes() && *source == '"')
        {
            if (!quoted || source[1] != '"')
            {
                quoted = !quoted;
                continue;
            }
            source++;
        }
        if (!*source || (!quoted && IsBlank(*source)))
            return;
        *target++ = *source;
    }
}

char* SplitCommandLine(const char* text, char* words)
{
    source = text;
    target = words;
    CopyFirstWord();
    for (;;)
    {
        *target++ = 0;
        while (IsBlank(*source))
            source++;
        if (!*source)
            return target;
        CopyWord();
    }
}

int ReadOptions(const char* commandLine)
{
    char* words = (char*)AllocateOrExit(TextLength(commandLine) + 1);
    const char* end = SplitCommandLine(commandLine, words);
    const char *word, *rest;
    int autoStart = 0;

    for (word = words; word != end; word += TextLength(word) + 1)
    {
        rest = SkipPrefix(word, "/EXTRACT");
        if (rest && !*rest)
            autoStart = 1;
        rest = SkipPrefix(word, "/PASS");
        if (!rest)
            continue;
        if (*rest != '=')
            FatalMessageId(IDS_SFX_INVALID_OPTION);
        CopyText(g_password, rest + 1, PASSWORD_CAPACITY);
    }
    Release(words);
    return autoStart;
}
