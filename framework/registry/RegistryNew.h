#pragma once

#include "framework/registry/RegistryDirectory.h"

enum class RegistryRoot
{
    Classes = 0,
    CurrentUser = 1,
    LocalMachine = 2,
    // The program's keys, which are created when missing.
    UserProgram = 3,
    MachineProgram = 4,
    Users = 5
};

// The way to open registry keys, for code that walks them or reads many values of one.
class CRegistryNew : public CObject
{
public:
    static void SetRoot(const CString& maker, const CString& product);
    static void SetRootFromResources(UINT makerId, UINT productId);

    // These answer null on any error. A root stays open once it has been opened.
    static CRefPtr<CRegistryDirectory> GetRootDirectory(RegistryRoot root);
    static CRefPtr<CRegistryDirectory> OpenDirectory(RegistryRoot root, const char* subpath, bool create);
};
