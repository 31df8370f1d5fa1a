/*
 * Keeps an editable list of accelerator records and builds the system's table from it on demand.
 * The records are the master copy: loading and editing drop the handle, and the methods that need
 * one get it back through CreateHandle. Records come from a handle, a resource or a registry
 * value; lookups by command or key read the list alone. The order of the records counts, since
 * several searches stop at the first match.
 */
#include "ui/commands/AcceleratorTable.h"

#include "framework/registry/RegistryDirectory.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/text/MnemonicText.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr BYTE kModifiers = FSHIFT | FCONTROL | FALT;
constexpr int kRecordSize = 6;

// The same key: the modifiers, whether it is a virtual key, and the key itself.
bool SameKey(const ACCEL& a, const ACCEL& b)
{
    return (a.fVirt & (kModifiers | FVIRTKEY)) == (b.fVirt & (kModifiers | FVIRTKEY)) && a.key == b.key;
}
} // namespace

CAcceleratorTable::~CAcceleratorTable()
{
    DestroyHandle();
}

void CAcceleratorTable::DestroyHandle()
{
    if (m_handle)
        DestroyAcceleratorTable(m_handle);
    m_handle = nullptr;
}

bool CAcceleratorTable::CreateHandle()
{
    // A handle that exists is reused, as the edits would have dropped an outdated one. An empty
    // list builds none, and callers take the false as "no accelerators".
    if (!m_handle && !m_records.empty())
        m_handle = CreateAcceleratorTableA(m_records.data(), static_cast<int>(m_records.size()));
    return m_handle != nullptr;
}

HACCEL CAcceleratorTable::Detach()
{
    CreateHandle();
    // The records stay, so the next query builds a second table that is independent of the one
    // given away.
    return std::exchange(m_handle, nullptr);
}

bool CAcceleratorTable::CopyFromHandle(HACCEL handle)
{
    DestroyHandle();
    // With a null buffer the system returns only the number of entries, which sizes the list for
    // the second call. A null handle counts as 0 and leaves the list empty.
    const int count = handle ? CopyAcceleratorTableA(handle, nullptr, 0) : 0;
    m_records.assign(static_cast<size_t>(std::max(count, 0)), ACCEL{});
    if (count > 0)
        CopyAcceleratorTableA(handle, m_records.data(), count);
    return true;
}

bool CAcceleratorTable::LoadFromResource(HINSTANCE instance, const char* name)
{
    const HACCEL loaded = LoadAcceleratorsA(instance, name);
    // The loaded table serves only as the source of the copy. If the resource is not found, the
    // null handle empties the list, so no earlier records remain.
    CopyFromHandle(loaded);
    if (loaded)
        DestroyAcceleratorTable(loaded);
    return true;
}

bool CAcceleratorTable::ReadRegistry(CRegistryDirectory* directory, const char* valueName)
{
    CDataBuffer data;
    if (!directory || !directory->GetBinary(valueName, data))
        return false;
    DestroyHandle();
    // The division drops an incomplete record at the end: 20 bytes give 3 records, and the last 2
    // bytes are ignored.
    const int count = data.GetLength() / kRecordSize;
    m_records.assign(static_cast<size_t>(count), ACCEL{});
    for (int index = 0; index < count; ++index)
    {
        // Byte 0 holds the flags and byte 1 is skipped. The key and the command follow, low byte
        // first: 0x41 and 0x9C make the command 0x9C41.
        const BYTE* record = data.GetData() + index * kRecordSize;
        m_records[static_cast<size_t>(index)] =
            ACCEL{record[0], static_cast<WORD>(record[2] | record[3] << 8),
                  static_cast<WORD>(record[4] | record[5] << 8)};
    }
    return true;
}

bool CAcceleratorTable::WriteRegistry(CRegistryDirectory* directory, const char* valueName) const
{
    std::vector<BYTE> bytes;
    for (const ACCEL& record : m_records)
    {
        // Has to mirror ReadRegistry byte for byte. Packing by hand keeps the stored layout
        // independent of how the compiler lays out ACCEL.
        const BYTE packed[kRecordSize] = {
            record.fVirt, 0, LOBYTE(record.key), HIBYTE(record.key), LOBYTE(record.cmd), HIBYTE(record.cmd)};
        bytes.insert(bytes.end(), packed, packed + kRecordSize);
    }
    if (directory)
        directory->SetBinary(valueName, CDataBuffer(bytes.data(), static_cast<int>(bytes.size())));
    return true;
}

std::unique_ptr<CAcceleratorIterator> CAcceleratorTable::GetKeysForCommand(UINT commandId) const
{
    // A command without keys gets an empty iterator, not null; its first Next then returns false.
    auto keys = std::make_unique<CAcceleratorIterator>();
    for (const ACCEL& record : m_records)
        if (record.cmd == commandId)
            keys->Add(record);
    return keys;
}

bool CAcceleratorTable::FindCommand(UINT commandId, ACCEL& key) const
{
    // When a command has several keys, the earliest record wins, and so decides the text that
    // GetKeyText returns. Without a match `key` is left as it was.
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const ACCEL& record) { return record.cmd == commandId; });
    if (found == m_records.end())
        return false;
    key = *found;
    return true;
}

CString CAcceleratorTable::GetKeyText(UINT commandId) const
{
    ACCEL key{};
    return FindCommand(commandId, key) ? GetAcceleratorText(key) : CString();
}

void CAcceleratorTable::RemoveKey(const ACCEL& key)
{
    DestroyHandle();
    const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const ACCEL& record) {
        return record.fVirt == key.fVirt && record.key == key.key;
    });
    if (found != m_records.end())
        m_records.erase(found);
}

void CAcceleratorTable::AddKey(UINT commandId, const ACCEL& key)
{
    DestroyHandle();
    // The system runs the first record of a key: one left with another command would win for ever.
    std::erase_if(m_records, [&](const ACCEL& record) { return SameKey(record, key); });
    // Added at the end, so a key the command already had stays the one that FindCommand returns.
    m_records.push_back(ACCEL{key.fVirt, key.key, static_cast<WORD>(commandId)});
}

CCommandInfo* CAcceleratorTable::FindCommandForKey(const ACCEL& key) const
{
    const BYTE modifiers = key.fVirt & kModifiers;
    auto decide = [&](WORD wanted) -> const ACCEL* {
        for (const ACCEL& record : m_records)
            if ((record.fVirt & kModifiers) == modifiers && record.key == wanted)
                return &record;
        return nullptr;
    };
    const ACCEL* record = decide(key.key);
    // Second try for a virtual key: a record may hold a character instead, so the key's name is
    // looked up when it is a single character.
    if (!record && (key.fVirt & FVIRTKEY))
    {
        char name[201] = {};
        const UINT scanCode = MapVirtualKeyA(key.key, MAPVK_VK_TO_VSC);
        // The function expects the scan code where a key message's lParam has it, from bit 16 up:
        // 0x1F becomes 0x1F0000.
        if (GetKeyNameTextA(static_cast<LONG>(scanCode << 16), name, 200) > 0 && std::strlen(name) == 1)
            record = decide(static_cast<BYTE>(name[0]));
    }
    return record ? FindCommandInfo(record->cmd) : nullptr;
}

bool CAcceleratorTable::Translate(HWND window, MSG* message)
{
    // The handle is brought up to date first, so the system translates with the current records;
    // without any, the message is left to the caller.
    return CreateHandle() && TranslateAcceleratorA(window, m_handle, message) != 0;
}

bool CAcceleratorTable::IsAccelerator(const MSG* message, WORD* command)
{
    // Cleared before any check, so that each return of false leaves 0 behind.
    if (command)
        *command = 0;
    if (!CreateHandle() || !message)
        return false;
    // What the system's translation would run: a key message whose key and modifiers match a record.
    if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN && message->message != WM_CHAR &&
        message->message != WM_SYSCHAR)
        return false;
    // A negative key state means that the key is down. The state belongs to the message being
    // handled, not to the present moment.
    BYTE modifiers = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        modifiers |= FSHIFT;
    if (GetKeyState(VK_CONTROL) < 0)
        modifiers |= FCONTROL;
    if (GetKeyState(VK_MENU) < 0)
        modifiers |= FALT;
    // Key-down messages carry a virtual key in wParam and character messages a character. The same
    // number means different keys in the two, so a record is compared only with messages of its
    // own kind.
    const bool virtualKey = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    for (const ACCEL& record : m_records)
    {
        if (((record.fVirt & FVIRTKEY) != 0) != virtualKey || record.key != message->wParam)
            continue;
        if (virtualKey && (record.fVirt & kModifiers) != modifiers)
            continue;
        if (command)
            *command = record.cmd;
        return true;
    }
    return false;
}

int CAcceleratorTable::GetEntryCount()
{
    return CreateHandle() ? CopyAcceleratorTableA(m_handle, nullptr, 0) : 0;
}
