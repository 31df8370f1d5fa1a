#include "framework/registry/RegistryNew.h"

#include "framework/registry/RegistryValue.h"

#include <map>

namespace
{

CString g_programKeyPath;
std::map<RegistryRoot, CRefPtr<CRegistryDirectory>> g_openRoots;

CRefPtr<CRegistryDirectory> OpenRoot(RegistryRoot root)
{
    switch (root)
    {
    case RegistryRoot::Classes:
        return CRegistryDirectory::Open(os::kClassesRoot, "", false);
    case RegistryRoot::CurrentUser:
        return CRegistryDirectory::Open(os::kCurrentUser, "", false);
    case RegistryRoot::LocalMachine:
        return CRegistryDirectory::Open(os::kLocalMachine, "", false);
    case RegistryRoot::UserProgram:
        return CRegistryDirectory::Open(os::kCurrentUser, g_programKeyPath, true);
    case RegistryRoot::MachineProgram:
        return CRegistryDirectory::Open(os::kLocalMachine, g_programKeyPath, true);
    case RegistryRoot::Users:
        return CRegistryDirectory::Open(os::kUsers, "", false);
    }
    return {};
}

} // namespace

void CRegistryNew::SetRoot(const CString& maker, const CString& product)
{
    g_programKeyPath = MakeProgramKeyPath(maker, product);
    g_openRoots.erase(RegistryRoot::UserProgram);
    g_openRoots.erase(RegistryRoot::MachineProgram);
}

void CRegistryNew::SetRootFromResources(UINT makerId, UINT productId)
{
    SetRoot(LoadResourceString(makerId), LoadResourceString(productId));
}

CRefPtr<CRegistryDirectory> CRegistryNew::GetRootDirectory(RegistryRoot root)
{
    CRefPtr<CRegistryDirectory>& directory = g_openRoots[root];
    if (!directory)
        directory = OpenRoot(root);
    return directory;
}

CRefPtr<CRegistryDirectory> CRegistryNew::OpenDirectory(RegistryRoot root, const char* subpath, bool create)
{
    const CRefPtr<CRegistryDirectory> directory = GetRootDirectory(root);
    return directory ? directory->OpenSubDirectory(subpath, create) : nullptr;
}
