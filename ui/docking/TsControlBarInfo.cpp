#include "ui/docking/TsControlBarInfo.h"

#include "framework/registry/Registry.h"
#include "framework/registry/RegistryNew.h"
#include "ui/docking/TessaryDockState.h"

namespace
{

LONG ReadLong(const CRegistryDirectory& key, const char* name, LONG defaultValue)
{
    return static_cast<LONG>(key.GetDword(name, static_cast<std::uint32_t>(defaultValue)));
}

void WriteLong(CRegistryDirectory& key, const char* name, LONG value)
{
    key.SetDword(name, static_cast<std::uint32_t>(value));
}

} // namespace

void CTsControlBarInfo::LoadState(const CString& name, int index, const CTessaryDockState& state)
{
    const CRefPtr<CRegistryDirectory> key = CRegistryNew::OpenDirectory(
        RegistryRoot::UserProgram, FormatText("%s\\Bar%d", name.GetString(), index), false);
    if (!key)
        return;
    barId = key->GetDword("BarID", 0);
    visible = key->GetDword("Visible", 1) != 0;
    horizontal = key->GetDword("Horz", 1) != 0;
    floating = key->GetDword("Floating", 0) != 0;
    // Not stored: dock bars are known by their ids, and only they float.
    dockBar = floating || (barId >= kFirstDockBarId && barId <= kLastDockBarId);
    position = {ReadLong(*key, "XPos", -1), ReadLong(*key, "YPos", -1)};
    state.ScalePoint(position);
    mruWidth = ReadLong(*key, "MRUWidth", kDefaultMruWidth);
    docking = key->GetDword("Docking", 0) != 0;
    if (docking)
    {
        mruDockId = key->GetDword("MRUDockID", 0);
        mruDockRect = {ReadLong(*key, "MRUDockLeftPos", 0), ReadLong(*key, "MRUDockTopPos", 0),
                       ReadLong(*key, "MRUDockRightPos", 0), ReadLong(*key, "MRUDockBottomPos", 0)};
        state.ScaleRectPos(mruDockRect);
        mruFloatStyle = key->GetDword("MRUFloatStyle", 0);
        mruFloatPosition = {ReadLong(*key, "MRUFloatXPos", 0), ReadLong(*key, "MRUFloatYPos", 0)};
        state.ScalePoint(mruFloatPosition);
    }
    const int count = static_cast<int>(key->GetDword("Bars", 0));
    barIds.clear();
    for (int entry = 0; entry < count; ++entry)
        barIds.push_back(key->GetDword(FormatText("Bar#%d", entry), 0));
}

bool CTsControlBarInfo::SaveState(const CString& name, int index) const
{
    const CString path = FormatText("%s\\Bar%d", name.GetString(), index);
    // Values left out below must read back as their defaults.
    CRegistry::DeleteEntryIfUnchanged(os::kCurrentUser, g_registry.GetRoot() + path, "", "");
    if (dockBar && visible && !floating && position.x == -1 && position.y == -1 && barIds.size() <= 1)
        return false;
    const CRefPtr<CRegistryDirectory> key =
        CRegistryNew::OpenDirectory(RegistryRoot::UserProgram, path, true);
    if (!key)
        return false;
    key->SetDword("BarID", barId);
    if (!visible)
        key->SetDword("Visible", 0);
    if (floating)
    {
        key->SetDword("Horz", horizontal);
        key->SetDword("Floating", 1);
    }
    if (position.x != -1)
        WriteLong(*key, "XPos", position.x);
    if (position.y != -1)
        WriteLong(*key, "YPos", position.y);
    if (mruWidth != kDefaultMruWidth)
        WriteLong(*key, "MRUWidth", mruWidth);
    if (docking)
    {
        key->SetDword("Docking", 1);
        key->SetDword("MRUDockID", mruDockId);
        WriteLong(*key, "MRUDockLeftPos", mruDockRect.left);
        WriteLong(*key, "MRUDockTopPos", mruDockRect.top);
        WriteLong(*key, "MRUDockRightPos", mruDockRect.right);
        WriteLong(*key, "MRUDockBottomPos", mruDockRect.bottom);
        key->SetDword("MRUFloatStyle", mruFloatStyle);
        WriteLong(*key, "MRUFloatXPos", mruFloatPosition.x);
        WriteLong(*key, "MRUFloatYPos", mruFloatPosition.y);
    }
    if (barIds.size() > 1)
    {
        key->SetDword("Bars", static_cast<std::uint32_t>(barIds.size()));
        for (size_t entry = 0; entry < barIds.size(); ++entry)
            key->SetDword(FormatText("Bar#%d", static_cast<int>(entry)),
                          static_cast<std::uint32_t>(barIds[entry]));
    }
    return true;
}
