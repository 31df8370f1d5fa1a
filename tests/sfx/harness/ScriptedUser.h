#pragma once

#include <deque>
#include <string>
#include <vector>

// The user interface of the stub engine for as long as it lives: it gives prepared answers and notes what was
// shown. With no password or part left it cancels.
class CScriptedUser
{
public:
    CScriptedUser();
    CScriptedUser(const CScriptedUser&) = delete;
    CScriptedUser& operator=(const CScriptedUser&) = delete;
    ~CScriptedUser();

    bool m_replaces = false;
    std::deque<std::string> m_passwords;
    std::deque<std::string> m_partPaths;

    // Fatal messages as they are; otherwise "replace NAME", "create NAME", "verify NAME", "password", "part
    // N".
    std::vector<std::string> m_messages;
    std::vector<std::string> m_membersShown;
};
