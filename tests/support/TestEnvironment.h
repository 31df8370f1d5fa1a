#pragma once

#include "tests/support/TestDirectory.h"
#include "tests/support/TestRegistry.h"

#include <optional>

// What the engine needs to run, kept apart from that of the programs that run alongside: settings, a folder
// for temporary files, the temporary store and the registered formats.
class CTestEnvironment
{
public:
    CTestEnvironment();
    ~CTestEnvironment() { StopEngine(); }

    void StopEngine();
    const CTestDirectory& GetTemporaryFolder() const { return m_temporary; }

private:
    CTestDirectory m_temporary;
    std::optional<CTestRegistry> m_registry;
};
