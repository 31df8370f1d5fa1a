/*
 * Saves the state of a live dialog through CDialogSaver and checks both the stored bytes and what
 * comes back. SaverDialog builds a modeless dialog from an in-memory template, and its
 * SetStateAndSave puts the controls into a known state and saves them in a fixed order, on which
 * the byte offsets in the tests depend. The records then travel through the registry into a second
 * dialog, or as a buffer into a new saver on the same dialog. The dialog procedure records tab
 * notifications in a DialogState that the test owns and that must outlive its dialog.
 */
#include "framework/registry/Registry.h"
#include "ui/dialogs/DialogSaver.h"
#include "ui/dialogs/DialogTemplateX.h"
#include "tests/window/Screenshot.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The radio ids must stay consecutive, because CheckRadioButton and SaveRadioGroup take the group
// as a range from first to last.
constexpr int kFirstRadio = 100;
constexpr int kLastRadio = 102;
constexpr int kCheck = 110;
constexpr int kEdit = 111;
constexpr int kCombo = 112;
constexpr int kList = 113;
constexpr int kTab = 114;
constexpr int kHistory = 115;
// Goes into the second DWORD of the saved header. A reader made with a different id refuses the
// value.
constexpr DWORD kDialogId = 42;
using namespace std::string_literals;

// Shared between a test and the dialog procedure, which reaches it through the pointer kept in
// DWLP_USER.
struct DialogState
{
    // The answer to TCN_SELCHANGING: true keeps the current tab.
    bool refuseTabChange = false;
    // Counts TCN_SELCHANGE. TCM_SETCURSEL sends no notification by itself, so setting a tab from a
    // test leaves this at 0 and only a notification sent during a restore raises it.
    int tabChanges = 0;
};

INT_PTR CALLBACK SaverDialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
    {
        // The lParam is the state pointer given to CreateDialogIndirectParamW. It has to be stored
        // here, as the tab notifications below read it back and dereference it.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(TCN_SELCHANGING))
    {
        // A dialog procedure hands the result of a notification back through DWLP_MSGRESULT. Its
        // own return value of TRUE only says that the message was handled, so without this line a
        // refusal would never reach the sender.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, state->refuseTabChange ? TRUE : FALSE);
        return TRUE;
    }
    if (header->code == static_cast<UINT>(TCN_SELCHANGE))
        ++state->tabChanges;
    return FALSE;
}

// Adds one control. A null className selects the predefined class by ordinal, otherwise the
// ordinal is ignored.
void Add(CDialogTemplateX& dialogTemplate, const wchar_t* className, WORD ordinal, int id, const wchar_t* text,
         DWORD style, int x, int y, int cx, int cy)
{
    CDialogItem* item = dialogTemplate.AddItem();
    if (className)
        item->SetClassName(className);
    else
        item->SetClassOrdinal(ordinal);
    item->SetId(id);
    item->SetTitle(text);
    item->SetStyle(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style);
    // SetBounds takes edges, not a size: x 7 with cx 50 gives a right edge of 57.
    item->SetBounds(x, y, x + cx, y + cy);
}

// A dialog with one control of each kind that the saver keeps.
class SaverDialog
{
public:
    explicit SaverDialog(DialogState& state)
    {
        CDialogTemplateX dialogTemplate;
        dialogTemplate.SetStyle(DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
        dialogTemplate.SetFont(L"MS Shell Dlg", 8);
        dialogTemplate.SetCaption(L"Saved state");
        dialogTemplate.SetBounds(0, 0, 230, 150);
        // 0x80 is the button class, 0x81 edit, 0x83 list box and 0x85 combo box. WS_GROUP on the
        // first radio button and again on the check box limits the automatic radio group to the
        // three buttons between.
        Add(dialogTemplate, nullptr, 0x80, kFirstRadio, L"&Fast", BS_AUTORADIOBUTTON | WS_GROUP, 7, 7, 50, 10);
        Add(dialogTemplate, nullptr, 0x80, kFirstRadio + 1, L"&Normal", BS_AUTORADIOBUTTON, 7, 19, 50, 10);
        Add(dialogTemplate, nullptr, 0x80, kLastRadio, L"&Best", BS_AUTORADIOBUTTON, 7, 31, 50, 10);
        Add(dialogTemplate, nullptr, 0x80, kCheck, L"&Recurse", BS_AUTOCHECKBOX | WS_GROUP, 7, 45, 60, 10);
        Add(dialogTemplate, nullptr, 0x81, kEdit, L"", WS_BORDER | ES_AUTOHSCROLL, 70, 7, 150, 14);
        // The height of a drop-down combo box includes its opened list, hence 60 units here
        // against 14 for the edit control.
        Add(dialogTemplate, nullptr, 0x85, kCombo, L"", CBS_DROPDOWN | WS_VSCROLL, 70, 25, 150, 60);
        Add(dialogTemplate, nullptr, 0x83, kList, L"", WS_BORDER | LBS_MULTIPLESEL | WS_VSCROLL, 7, 60, 60, 40);
        Add(dialogTemplate, L"SysTabControl32", 0, kTab, L"", 0, 70, 60, 150, 40);
        Add(dialogTemplate, nullptr, 0x85, kHistory, L"", CBS_DROPDOWN | WS_VSCROLL, 70, 110, 150, 60);
        const auto copy = dialogTemplate.CreateHeapCopy();
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_TAB_CLASSES};
        // The tab class must be registered before the dialog is created, or the creation of the
        // whole dialog fails.
        InitCommonControlsEx(&classes);
        m_window = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                              reinterpret_cast<const DLGTEMPLATE*>(copy.get()), nullptr,
                                              &SaverDialogProcedure, reinterpret_cast<LPARAM>(&state));
        // Neither control has a sort style, so the indexes follow this order: zip 0, tar 1, lzh 2.
        for (const char* text : {"zip", "tar", "lzh"})
        {
            SendDlgItemMessageA(m_window, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            SendDlgItemMessageA(m_window, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        for (const char* text : {"One", "Two", "Three"})
        {
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(text);
            // Index 9 lies past the end, so each tab is appended and the order stays One, Two,
            // Three.
            SendDlgItemMessageA(m_window, kTab, TCM_INSERTITEMA, 9, reinterpret_cast<LPARAM>(&item));
        }
        for (const char* text : {"C:\\a", "C:\\b", "C:\\c"})
            SendDlgItemMessageA(m_window, kHistory, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    ~SaverDialog() { DestroyWindow(m_window); }
    // A copy would destroy the same window a second time.
    SaverDialog(const SaverDialog&) = delete;
    SaverDialog& operator=(const SaverDialog&) = delete;

    HWND Window() const { return m_window; }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return SendDlgItemMessageA(m_window, id, message, wParam, lParam);
    }
    // Returns at most 255 characters; longer text is cut.
    std::string Text(int id) const
    {
        char text[256] = {};
        GetDlgItemTextA(m_window, id, text, 256);
        return text;
    }
    POINT Position() const
    {
        RECT frame{};
        GetWindowRect(m_window, &frame);
        return {frame.left, frame.top};
    }

    // Every kind of record, in the order the tests below expect.
    void SetStateAndSave(CDialogSaver& saver) const
    {
        CheckRadioButton(m_window, kFirstRadio, kLastRadio, kLastRadio);
        CheckDlgButton(m_window, kCheck, BST_CHECKED);
        SetDlgItemTextA(m_window, kEdit, "C:\\Archives\\backup.zip");
        // The text has to be set first, since setting it resets the selection. Characters 3 up to
        // but not including 11 are "Archives".
        Send(kEdit, EM_SETSEL, 3, 11);
        Send(kCombo, CB_SETCURSEL, 1);
        Send(kList, LB_SETSEL, TRUE, 0);
        Send(kList, LB_SETSEL, TRUE, 2);
        Send(kTab, TCM_SETCURSEL, 2);
        // The text equals the second history item, so saving with the current text first must move
        // that item to the front instead of storing it twice.
        SetDlgItemTextA(m_window, kHistory, "C:\\b");
        // The tests construct the saver before this move and still find 123 and 77 in the header,
        // so the position is taken later than in the constructor.
        SetWindowPos(m_window, nullptr, 123, 77, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        saver.SaveRadioGroup(kFirstRadio, kLastRadio);
        saver.SaveCheck(kCheck);
        saver.SaveEdit(kEdit);
        saver.SaveCombo(kCombo);
        saver.SaveListSelection(kList);
        saver.SaveTabSelection(kTab);
        saver.SaveComboList(kHistory, 10, true);
    }

private:
    HWND m_window = nullptr;
};

// Reads count little-endian DWORDs starting at byte from. The caller must make sure that from +
// count * 4 does not pass the end, as the index is not checked.
std::vector<DWORD> Dwords(const std::vector<BYTE>& bytes, size_t from, size_t count)
{
    std::vector<DWORD> values;
    for (size_t index = 0; index < count; ++index)
    {
        const size_t at = from + index * 4;
        // The top byte is widened to DWORD before the shift, so a value of 0x80 or more does not
        // run into the sign bit of an int.
        values.push_back(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                         (static_cast<DWORD>(bytes[at + 3]) << 24));
    }
    return values;
}

// Reads a binary value below the registry root that the savers use. The result is empty if the
// value is missing, has another type or exceeds 1024 bytes. No separator is added between root and
// key.
std::vector<BYTE> RegistryValue(const char* key, const char* name)
{
    const CString path = g_registry.GetRoot() + key;
    BYTE data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, path, name, RRF_RT_REG_BINARY, nullptr, data, &size) != ERROR_SUCCESS)
        return {};
    return {data, data + size};
}

TEST(DialogSaver, StateComesBackInTheNextDialog)
{
    DialogState firstState;
    {
        SaverDialog first(firstState);
        ASSERT_NE(first.Window(), nullptr);
        CDialogSaver saver(first.Window(), kDialogId, true);
        first.SetStateAndSave(saver);
        // One record for each Save call in SetStateAndSave.
        EXPECT_EQ(saver.GetRecordCount(), 7);
        ASSERT_TRUE(saver.WriteToRegistry("Dialogs", "Saved state"));
        SaveScreenshot(first.Window(), "DialogSaver.Saved");
    }

    // The value as it is stored: the header, then the records.
    const std::vector<BYTE> stored = RegistryValue("Dialogs", "Saved state");
    ASSERT_GE(stored.size(), 28u);
    // The header is seven DWORDs, 28 bytes: version, dialog id, record count, left, top, screen
    // width and screen height.
    EXPECT_EQ(Dwords(stored, 0, 7),
              (std::vector<DWORD>{1, kDialogId, 7, 123, 77, static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN)),
                                  static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN))}));
    // Records start with their type and control id. The radio record takes 16 bytes, so the check
    // box follows at 44; that one takes 12, so the edit record follows at 56.
    EXPECT_EQ(Dwords(stored, 28, 4), (std::vector<DWORD>{1, kFirstRadio, kLastRadio, kLastRadio}));
    EXPECT_EQ(Dwords(stored, 44, 3), (std::vector<DWORD>{2, kCheck, BST_CHECKED}));
    // The selection is packed into one DWORD and followed by the text length, 22. The text starts
    // at 56 + 16 = 72 and ends at 94 without a terminator.
    EXPECT_EQ(Dwords(stored, 56, 4), (std::vector<DWORD>{3, kEdit, MAKELONG(3, 11), 22}));
    EXPECT_EQ(std::string(stored.begin() + 72, stored.begin() + 94), "C:\\Archives\\backup.zip");
    // The s suffix keeps the embedded zeros that end each entry. The history was saved last, so it
    // can be compared from the end of the value.
    const std::string history = "C:\\b\0C:\\a\0C:\\c\0"s;
    EXPECT_EQ(std::string(stored.end() - static_cast<std::ptrdiff_t>(history.size()), stored.end()), history);

    DialogState secondState;
    SaverDialog second(secondState);
    CDialogSaver reader(second.Window(), kDialogId, false);
    EXPECT_TRUE(reader.ReadFromRegistry("Dialogs", "Saved state"));
    const POINT position = second.Position();
    EXPECT_EQ(position.x, 123);
    EXPECT_EQ(position.y, 77);
    EXPECT_EQ(IsDlgButtonChecked(second.Window(), kLastRadio), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(second.Window(), kFirstRadio), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(second.Window(), kCheck), BST_CHECKED);
    EXPECT_EQ(second.Text(kEdit), "C:\\Archives\\backup.zip");
    EXPECT_EQ(second.Send(kEdit, EM_GETSEL), MAKELONG(3, 11));
    EXPECT_EQ(second.Send(kCombo, CB_GETCURSEL), 1);
    EXPECT_EQ(second.Send(kTab, TCM_GETCURSEL), 2);
    // A fresh dialog shows tab 0, so restoring tab 2 is one change, and the dialog must be told of
    // it exactly once.
    EXPECT_EQ(secondState.tabChanges, 1);
    // Lists and histories are kept, not put back.
    EXPECT_EQ(second.Send(kList, LB_GETSELCOUNT), 0);
    SaveScreenshot(second.Window(), "DialogSaver.Restored");

    CDialogSaver missing(second.Window(), kDialogId, false);
    EXPECT_FALSE(missing.ReadFromRegistry("Dialogs", "No such value"));
    EXPECT_FALSE(missing.ReadFromRegistry("No such key", "Saved state"));
}

TEST(DialogSaver, ForeignOrDamagedValuesChangeNothing)
{
    DialogState state;
    SaverDialog dialog(state);
    CDialogSaver saver(dialog.Window(), kDialogId, true);
    dialog.SetStateAndSave(saver);
    saver.WriteToRegistry("Dialogs", "Damaged");
    // A copy, so that each case below damages the bytes as they were saved.
    const CDataBuffer saved = saver.GetBuffer();

    struct Case
    {
        const char* name;
        int patchAt; // a DWORD of the header to change, or -1
        DWORD patch;
        int cutTo; // a length to cut the value to, or -1
        // What Restore returns. It can be false although some of the state was already applied.
        bool answer;
        // Whether the dialog goes to the saved position or stays at 10.
        bool moves;
        bool applies; // the check box's record
    };
    // Another screen size gives up only the position, and the records still apply. A cut to 20
    // ends inside the 28-byte header, so nothing is applied. A cut to 80 ends inside the edit text
    // at 72 to 94, after the position and the check box record, so those two are restored before
    // Restore fails.
    const Case cases[] = {
        {"as saved", -1, 0, -1, true, true, true},
        {"another dialog", 1, kDialogId + 1, -1, false, false, false},
        {"another version", 0, 2, -1, false, false, false},
        {"another screen width", 5, 800, -1, true, false, true},
        {"another screen height", 6, 600, -1, true, false, true},
        {"header cut short", -1, 0, 20, false, false, false},
        {"cut inside the edit text", -1, 0, 80, false, true, true},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        CDataBuffer value = saved;
        if (testCase.patchAt >= 0)
        {
            // Only the low 16 bits of patch are written, so the values in the table must stay
            // below 65536.
            const BYTE bytes[4] = {static_cast<BYTE>(testCase.patch), static_cast<BYTE>(testCase.patch >> 8), 0, 0};
            value.WriteAt(testCase.patchAt * 4, bytes, 4);
        }
        if (testCase.cutTo >= 0)
            value.SetLength(testCase.cutTo);
        // Position and check box are reset for every case; otherwise the result of an earlier case
        // would pass for this one.
        SetWindowPos(dialog.Window(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        CheckDlgButton(dialog.Window(), kCheck, BST_UNCHECKED);
        CDialogSaver reader(dialog.Window(), kDialogId, false);
        reader.SetBuffer(value);
        EXPECT_EQ(reader.Restore(), testCase.answer);
        EXPECT_EQ(dialog.Position().x, testCase.moves ? 123 : 10);
        EXPECT_EQ(IsDlgButtonChecked(dialog.Window(), kCheck), testCase.applies ? BST_CHECKED : BST_UNCHECKED);
    }
    SaveScreenshot(dialog.Window(), "DialogSaver.Damaged");
}

TEST(DialogSaver, TabStaysWhenTheDialogRefusesToLeaveItsPage)
{
    DialogState state;
    SaverDialog dialog(state);
    CDialogSaver saver(dialog.Window(), kDialogId, true);
    dialog.SetStateAndSave(saver);
    // The tab must differ from the saved index 2, or the restore would have nothing to change and
    // the refusal would not be tested.
    dialog.Send(kTab, TCM_SETCURSEL, 0);
    state.refuseTabChange = true;
    CDialogSaver reader(dialog.Window(), kDialogId, false);
    reader.SetBuffer(saver.GetBuffer());
    // A refused tab change does not count as a failed restore.
    EXPECT_TRUE(reader.Restore());
    EXPECT_EQ(dialog.Send(kTab, TCM_GETCURSEL), 0);
    EXPECT_EQ(state.tabChanges, 0);
    SaveScreenshot(dialog.Window(), "DialogSaver.TabRefused");
}

TEST(DialogSaver, HistoryPutsTheCurrentTextFirst)
{
    struct Case
    {
        const char* text;
        int maximum;
        bool currentFirst;
        std::string expected;
        DWORD count;
    };
    // A current text that is in the list moves to the front. A new one is put in front and pushes
    // out the last item, so three items stay three even with a maximum of 10, and a maximum of 2
    // leaves the text and one item. Without currentFirst the items keep their order and the typed
    // text is left out.
    const Case cases[] = {
        {"C:\\b", 10, true, "C:\\b\0C:\\a\0C:\\c\0"s, 3},
        {"D:\\new", 10, true, "D:\\new\0C:\\a\0C:\\b\0"s, 3},
        {"D:\\new", 2, true, "D:\\new\0C:\\a\0"s, 2},
        {"D:\\new", 10, false, "C:\\a\0C:\\b\0C:\\c\0"s, 3},
    };
    DialogState state;
    SaverDialog dialog(state);
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.text + std::to_string(testCase.maximum));
        SetDlgItemTextA(dialog.Window(), kHistory, testCase.text);
        // A new saver for each case, so its only record starts right after the header at 28.
        CDialogSaver saver(dialog.Window(), kDialogId, true);
        saver.SaveComboList(kHistory, testCase.maximum, testCase.currentFirst);
        const CDataBuffer& buffer = saver.GetBuffer();
        const std::vector<BYTE> bytes(buffer.GetData(), buffer.GetData() + buffer.GetLength());
        // Type, id and entry count take 12 bytes, so the strings begin at 40.
        EXPECT_EQ(Dwords(bytes, 28, 3), (std::vector<DWORD>{7, kHistory, testCase.count}));
        EXPECT_EQ(std::string(bytes.begin() + 40, bytes.end()), testCase.expected);
    }
}

} // namespace
