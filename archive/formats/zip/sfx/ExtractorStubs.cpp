/*
 * Maps kinds of self-extractor to the resource ids of their stubs and back, and hands out a stub's
 * bytes. One table serves both directions, so an id picked by type and flags leads back to the
 * same type. The bytes come through a replaceable function pointer, which is asked anew at each
 * load.
 */
#include "archive/formats/zip/sfx/ExtractorStubs.h"

#include "archive/formats/zip/sfx/ExtractorException.h"
#include "platform/os/Resources.h"

#include <algorithm>
#include <utility>

namespace
{

struct Stub
{
    UINT id;
    ExtractorType type;
    bool full = false;
    bool folderChoice = false;
};

constexpr Stub kStubs[] = {
    {IDR_SFX_DOS, ExtractorType::Dos},
    {IDR_SFX_W16_MINI, ExtractorType::Compact16},
    {IDR_SFX_W16_SINGLE, ExtractorType::Installer16, false, false},
    {IDR_SFX_W16_SINGLE_DIR, ExtractorType::Installer16, false, true},
    {IDR_SFX_W16_FULL, ExtractorType::Installer16, true, false},
    {IDR_SFX_W16_FULL_DIR, ExtractorType::Installer16, true, true},
    {IDR_SFX_W32_SINGLE, ExtractorType::Installer32, false, false},
    {IDR_SFX_W32_SINGLE_DIR, ExtractorType::Installer32, false, true},
    {IDR_SFX_W32_FULL, ExtractorType::Installer32, true, false},
    {IDR_SFX_W32_FULL_DIR, ExtractorType::Installer32, true, true},
};

ExtractorStubSource g_stubSource = [](UINT id) { return os::LoadBinaryResource("EXTRACTER", id); };

} // namespace

// Dos and Compact16 ignore the flags; each installer type has a row for all four flag pairs, so
// every enumerator finds a match. A new enumerator needs its row first.
UINT GetExtractorId(ExtractorType type, bool full, bool folderChoice)
{
    const auto fits = [&](const Stub& stub) {
        return stub.type == type &&
               (!IsInstaller(type) || (stub.full == full && stub.folderChoice == folderChoice));
    };
    return std::ranges::find_if(kStubs, fits)->id;
}

ExtractorType GetExtractorType(UINT id)
{
    // The id must be one from the table.
    return std::ranges::find(kStubs, id, &Stub::id)->type;
}

std::span<const BYTE> LoadExtractorStub(UINT id)
{
    const std::span<const BYTE> stub = g_stubSource(id);
    if (stub.empty())
        ThrowExtractorException(IDS_ERR_SFX_NO_STUB);
    return stub;
}

ExtractorStubSource SetExtractorStubSource(ExtractorStubSource source)
{
    return std::exchange(g_stubSource, source);
}
