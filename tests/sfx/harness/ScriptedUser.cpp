/*
 * Implements the functions through which the engine talks to its user, without any window. They
 * reach the CScriptedUser at hand through g_user, note each message or question and take prepared
 * answers from the front of its queues.
 */
#include "tests/sfx/harness/ScriptedUser.h"

#include "sfx/posix/Platform.h"

#include <cstdio>

namespace
{

// Set by the constructor and cleared by the destructor, so only one user should live at a time,
// and one must exist before the engine asks anything.
CScriptedUser* g_user;

void Note(const std::string& message)
{
    g_user->m_messages.push_back(message);
}

bool TakeAnswer(std::deque<std::string>& answers, char* buffer, std::size_t capacity)
{
    if (answers.empty())
        return false;
    // An answer too long for the buffer is cut and still ends in a NUL.
    std::snprintf(buffer, capacity, "%s", answers.front().c_str());
    answers.pop_front();
    return true;
}

} // namespace

CScriptedUser::CScriptedUser()
{
    g_user = this;
}

CScriptedUser::~CScriptedUser()
{
    g_user = nullptr;
}

void FatalMessage(const char* text)
{
    // A null text ends the program without a note, as when AskForPart has no path left.
    if (text)
        Note(text);
    ExitProgram(EXIT_FAILED);
}

int AskReplace(const char* name)
{
    Note(std::string("replace ") + name);
    return g_user->m_replaces;
}

void AskCreateFailed(const char* name)
{
    Note(std::string("create ") + name);
}

void WarnNotVerified(const char* name)
{
    Note(std::string("verify ") + name);
}

int AskPassword()
{
    Note("password");
    return TakeAnswer(g_user->m_passwords, g_password, PASSWORD_CAPACITY);
}

SfxFile AskForPart(unsigned number, char* path)
{
    Note("part " + std::to_string(number));
    if (!TakeAnswer(g_user->m_partPaths, path, PATH_CAPACITY))
        FatalMessage(nullptr);
    return OpenForReading(path);
}

void ShowMember(const char* namePart)
{
    g_user->m_membersShown.push_back(namePart);
}

void EndProgress() {}

void RepaintMainDialog() {}
