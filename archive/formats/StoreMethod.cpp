/*
 * Sets up a level 0 method whose single filter, CIdentityFilter, passes bytes through unchanged
 * for decoding and encoding.
 */
#include "archive/formats/StoreMethod.h"

#include "framework/filters/IdentityFilter.h"

void AddStoreMethod(CCompressMethodArray& table, const CString& name, const CMethodCode& code)
{
    const CRefPtr<CCompressMethod> store = table.AddMethod(name, code, 0, MethodKind::Store);
    store->SetCapabilities(kCanDecode | kCanEncode);
    store->AddFilterClass(RUNTIME_CLASS(CIdentityFilter), true);
}
