/*
 * Supplies the default table of compress methods and searches whichever table the virtual getter
 * returns for a storing method.
 */
#include "framework/files/FileSystem.h"

#include "resources/strings/files.h"

CCompressMethodArray* CFileSystem::GetCompressMethods() const
{
    // Built on the first call, then shared by all file systems that keep this default.
    static CCompressMethodArray methods([](CCompressMethodArray& table) {
        table.AddMethod(IDS_METHOD_STORE, 0, 0, MethodKind::Store)->SetCapabilities(kCanDecode | kCanEncode);
    });
    return &methods;
}

CRefPtr<CCompressMethod> CFileSystem::GetDefaultCompressMethod() const
{
    if (const CCompressMethodArray* methods = GetCompressMethods())
    {
        for (CCompressMethod* method : *methods)
        {
            if (method->CanEncode() && method->GetLevel() < 1 && method->GetKind() != MethodKind::Encryption)
                return method;
        }
    }
    return {};
}
