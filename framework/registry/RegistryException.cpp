#include "framework/registry/RegistryException.h"

IMPLEMENT_DYNAMIC(CRegistryException, CException)

void ThrowRegistryException(long code)
{
    throw new CRegistryException(code);
}
