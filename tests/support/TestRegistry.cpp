/*
 * Gives each object a registry key under a unique product name. Objects nest like a stack linked
 * through m_outer, so they must be destroyed in the reverse order of their creation; the
 * destructor then makes the next outer one current again.
 */
#include "tests/support/TestRegistry.h"

#include "framework/registry/Registry.h"
#include "framework/registry/RegistryNew.h"
#include "framework/registry/RegistryValue.h"
#include "tests/support/TestData.h"

namespace
{

constexpr const char* kMaker = "Quorlen32 tests";

const CTestRegistry* g_innermost = nullptr;

void SetRoots(const CString& product)
{
    g_registry.SetRoot(kMaker, product);
    CRegistryNew::SetRoot(kMaker, product);
}

} // namespace

CTestRegistry::CTestRegistry() : m_product(MakeUniqueName()), m_outer(std::exchange(g_innermost, this))
{
    SetRoots(m_product);
}

CTestRegistry::~CTestRegistry()
{
    CRegistry::DeleteEntryIfUnchanged(os::kCurrentUser, MakeProgramKeyPath(kMaker, m_product), "", "");
    g_innermost = m_outer;
    if (m_outer)
        SetRoots(m_outer->m_product);
}
