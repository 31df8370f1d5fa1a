/*
 * Checks how an accelerator table edits its key records, looks keys up, turns key messages into
 * commands and stores itself in the registry. The tests mostly fill a table through a system
 * handle, change it, and then compare the command ids in record order, so both the content and the
 * order of the records matter. One test needs a real window and a faked keyboard state, because
 * the system itself matches the key there.
 */
#include "ui/commands/AcceleratorTable.h"
#include "framework/registry/RegistryDirectory.h"
#include "resources/strings/commands.h"
#include "ui/commands/CommandInfo.h"
#include "ui/commands/CommandRegistry.h"

#include <gtest/gtest.h>

namespace
{

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
// The command is 0 because edits find a record by its key: this value removes Ctrl+S whatever
// command it has.
constexpr ACCEL kCtrlS{kCtrl, 'S', 0};

CRefPtr<CAcceleratorTable> MakeTable(std::initializer_list<ACCEL> records)
{
    // Goes through a system handle so that CopyFromHandle is what fills the table. The handle is
    // destroyed before the table is returned, so the table must hold its own copy of the records.
    CRefPtr<CAcceleratorTable> table(new CAcceleratorTable);
    std::vector<ACCEL> keys(records);
    const HACCEL handle = CreateAcceleratorTableA(keys.data(), static_cast<int>(keys.size()));
    table->CopyFromHandle(handle);
    DestroyAcceleratorTable(handle);
    return table;
}

std::vector<WORD> CommandsOf(const CAcceleratorTable& table)
{
    std::vector<WORD> commands;
    for (const ACCEL& record : table.GetRecords())
        commands.push_back(record.cmd);
    return commands;
}

TEST(AcceleratorTable, RemovesTheFirstRecordOfAKeyOnly)
{
    auto table = MakeTable({{kCtrl, 'S', 1}, {kCtrl, 'O', 2}, {kCtrl, 'S', 3}});
    // Of the commands 1, 2, 3 the first Ctrl+S record goes and the later one stays, which leaves
    // 2, 3. Ctrl+Q then matches nothing and changes nothing.
    table->RemoveKey(kCtrlS);
    EXPECT_EQ(CommandsOf(*table), (std::vector<WORD>{2, 3}));
    table->RemoveKey(ACCEL{kCtrl, 'Q', 0});
    EXPECT_EQ(CommandsOf(*table), (std::vector<WORD>{2, 3}));
}

// Global because the window procedure cannot reach the locals of the test.
WPARAM g_command = 0;

LRESULT CALLBACK RecordCommand(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a command from an accelerator the high word of wParam is 1, so only the low word is the
    // id.
    if (message == WM_COMMAND)
        g_command = LOWORD(wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

// A key leads to one command: the system runs the first record of a key, so a key given to a second command
// while the first keeps it would never run the second.
TEST(AcceleratorTable, MovesAKeyToTheCommandItIsGivenTo)
{
    auto table = MakeTable({{kCtrl, 'S', ID_FILE_SAVE}, {kCtrl, 'O', ID_FILE_OPEN}});
    // The record of Save is dropped and the new one goes to the end: {Save, Open} becomes {Open,
    // Save As}.
    table->AddKey(ID_FILE_SAVE_AS, kCtrlS);
    EXPECT_EQ(CommandsOf(*table), (std::vector<WORD>{ID_FILE_OPEN, ID_FILE_SAVE_AS}));
    EXPECT_FALSE(table->GetKeysForCommand(ID_FILE_SAVE)->Next());
    // The key text every menu shows follows the key.
    EXPECT_EQ(table->GetKeyText(ID_FILE_SAVE_AS), "Ctrl+S");
    EXPECT_EQ(table->GetKeyText(ID_FILE_SAVE), "");

    // The key now fires the new command.
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordCommand;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "AcceleratorTarget";
    RegisterClassA(&windowClass);
    const HWND window = CreateWindowA("AcceleratorTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    BYTE keys[256] = {};
    // Kept so that the real state can be put back below; otherwise Control would stay down for
    // later tests on this thread.
    GetKeyboardState(keys);
    BYTE pressed[256] = {};
    std::copy(std::begin(keys), std::end(keys), pressed);
    // The message carries only the S. The system reads the modifiers from the thread's key state,
    // where the high bit 0x80 means that a key is down.
    pressed[VK_CONTROL] = 0x80;
    SetKeyboardState(pressed);
    MSG message{window, WM_KEYDOWN, 'S', 1, 0, {}};
    WORD command = 0;
    EXPECT_TRUE(table->IsAccelerator(&message, &command));
    EXPECT_EQ(command, ID_FILE_SAVE_AS);
    // No message loop runs here, so the check of g_command holds only if the command is sent to
    // the window and not posted.
    EXPECT_TRUE(table->Translate(window, &message));
    SetKeyboardState(keys);
    EXPECT_EQ(g_command, static_cast<WPARAM>(ID_FILE_SAVE_AS));
    DestroyWindow(window);
}

TEST(AcceleratorTable, RebuildsItsHandleAfterEveryEdit)
{
    auto table = MakeTable({{kCtrl, 'S', 1}});
    // The handle exists before the edits, so the counts 1, 2, 1 show that an old handle is not
    // reused after a key is added or removed.
    ASSERT_TRUE(table->CreateHandle());
    EXPECT_EQ(table->GetEntryCount(), 1);
    table->AddKey(2, ACCEL{kCtrl, 'O', 0});
    EXPECT_EQ(table->GetEntryCount(), 2);
    table->RemoveKey(kCtrlS);
    EXPECT_EQ(table->GetEntryCount(), 1);
    // After Detach the handle belongs to the caller, who destroys it. Copying with a null buffer
    // only returns the number of records.
    const HACCEL handle = table->Detach();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(CopyAcceleratorTableA(handle, nullptr, 0), 1);
    DestroyAcceleratorTable(handle);
    // An empty table builds no handle.
    CAcceleratorTable empty;
    EXPECT_EQ(empty.GetEntryCount(), 0);
    EXPECT_EQ(empty.Detach(), nullptr);
}

TEST(AcceleratorTable, FindsTheCommandOfAKeyByItsCharacterToo)
{
    RegisterFrameworkCommands();
    // K is stored as a character, without FVIRTKEY, and is still found by a virtual-key search.
    auto table = MakeTable({{FCONTROL, 'K', ID_EDIT_COPY}, {kCtrl, 'S', ID_FILE_SAVE}, {kCtrl, 'Q', 40900}});
    CCommandInfo* copy = table->FindCommandForKey(ACCEL{kCtrl, 'K', 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCommandId(), static_cast<UINT>(ID_EDIT_COPY));
    // FNOINVERT and FVIRTKEY are not compared; the modifiers are.
    EXPECT_EQ(table->FindCommandForKey(ACCEL{FCONTROL | FNOINVERT, 'S', 0}), FindCommandInfo(ID_FILE_SAVE));
    // The key matches the S record, but Alt is not Control.
    EXPECT_EQ(table->FindCommandForKey(ACCEL{FVIRTKEY | FALT, 'S', 0}), nullptr);
    // A key of a command that nobody registered gives none.
    EXPECT_EQ(table->FindCommandForKey(ACCEL{kCtrl, 'Q', 0}), nullptr);
    FreeCommandRegistry();
}

TEST(AcceleratorTable, KeepsItsRecordsInTheRegistry)
{
    constexpr const char* kPath = "Software\\Quorlen32 accelerator test";
    CRefPtr<CRegistryDirectory> directory = CRegistryDirectory::Open(HKEY_CURRENT_USER, kPath, true);
    ASSERT_TRUE(directory);
    auto table = MakeTable({{kCtrl, 'S', 57603}, {FVIRTKEY | FALT, VK_BACK, 57643}});
    EXPECT_TRUE(table->WriteRegistry(directory, "Keys"));
    CDataBuffer data;
    ASSERT_TRUE(directory->GetBinary("Keys", data));
    // Six bytes for each record: flags, a padding zero, the key and the command, both low byte
    // first. 57603 is 0xE103 and is stored as 03 E1; 57643 is 0xE12B and is stored as 2B E1.
    const BYTE expected[] = {kCtrl, 0, 'S', 0, 0x03, 0xE1, FVIRTKEY | FALT, 0, VK_BACK, 0, 0x2B, 0xE1};
    EXPECT_EQ(std::vector<BYTE>(data.GetData(), data.GetData() + data.GetLength()),
              std::vector<BYTE>(std::begin(expected), std::end(expected)));

    // A remainder after the last whole record is ignored.
    const BYTE thirteen[] = {kCtrl, 0, 'A', 0, 1, 0, kCtrl, 0, 'B', 0, 2, 0, 0x55};
    directory->SetBinary("Odd", CDataBuffer(thirteen, sizeof thirteen));
    CAcceleratorTable read;
    EXPECT_TRUE(read.ReadRegistry(directory, "Odd"));
    EXPECT_EQ(CommandsOf(read), (std::vector<WORD>{1, 2}));
    // A value that is not there leaves the table as it was.
    EXPECT_FALSE(read.ReadRegistry(directory, "Missing"));
    EXPECT_EQ(read.GetRecords().size(), 2u);
    RegDeleteKeyA(HKEY_CURRENT_USER, kPath);
}

} // namespace
