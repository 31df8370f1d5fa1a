/*
 * Points the temporary folder and the registry at the scratch folder before the parts that use
 * them start. StopEngine takes down formats and store in reverse order; after an explicit call,
 * the destructor runs it again.
 */
#include "tests/support/TestEnvironment.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "framework/temp/TempFileSystem.h"
#include "tests/support/Host.h"
#include "tests/support/TestData.h"

CTestEnvironment::CTestEnvironment()
{
    host::SetEnvironment("TMP", m_temporary.Path());
    host::SetEnvironment("TEMP", m_temporary.Path());
    host::SetEnvironment("QUORLEN32_REGISTRY", m_temporary.UnixPath("registry").c_str());
    m_registry.emplace();
    CreateTempFileSystem({});
    RegisterArchiveFormats();
}

void CTestEnvironment::StopEngine()
{
    UnregisterArchiverClasses();
    DestroyTempFileSystem();
}
