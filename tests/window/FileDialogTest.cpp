/*
 * Runs the system's open and save dialogs without a person and checks what CFileDialog reports
 * afterwards. OnInitDone posts kChoose to the dialog's own window; OnChoose then types the name
 * and posts OK to the system dialog, which leads to OnFileNameOK. DoModal returns once
 * OnFileNameOK has accepted, and the counters kept in the dialog show how often each hook ran.
 */
#include "platform/window/win32/FileDialog.h"
#include "tests/support/TestDirectory.h"
#include "tests/window/DialogTemplate.h"
#include "tests/window/Screenshot.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

constexpr int kFileNameEdit = 0x047C; // the combo box of the file name in the Explorer style
constexpr int kExtraCheck = 300;
constexpr UINT kChoose = WM_APP + 2;

// Chooses a name as a user would: types it when the dialog is ready and presses OK.
class CChoosingDialog : public CFileDialog
{
public:
    CChoosingDialog(bool open, const char* extension, DWORD flags, const char* filter)
        : CFileDialog(open, extension, nullptr, flags, filter), m_open(open)
    {
    }
    bool m_open;
    const char* m_typed = "";
    int m_initDone = 0;
    int m_fileOks = 0;
    // When set, the first OK is turned down and a second one is posted, so m_fileOks ends at 2.
    bool m_refuseFirst = false;
    bool m_extraFound = false;

protected:
    void OnInitDone() override
    {
        ++m_initDone;
        // The extra check box is a child of the hook's own window, while the file name control is
        // reached through the dialog class.
        m_extraFound = ::GetDlgItem(m_hWnd, kExtraCheck) != nullptr;
        // The system shows the dialog after this notification.
        PostMessage(kChoose);
    }
    LRESULT OnChoose(WPARAM, LPARAM)
    {
        SaveScreenshot(GetSystemDialog(), m_open ? "FileDialog.Open" : "FileDialog.Save");
        SetControlText(kFileNameEdit, m_typed);
        ::PostMessageA(GetSystemDialog(), WM_COMMAND, IDOK, 0);
        // OK was posted, not sent, so this handler returns before the dialog starts to close.
        return 0;
    }
    bool OnFileNameOK() override
    {
        ++m_fileOks;
        // The counter was raised just above, so 1 means the first call.
        if (m_refuseFirst && m_fileOks == 1)
        {
            ::PostMessageA(GetSystemDialog(), WM_COMMAND, IDOK, 0);
            return false;
        }
        return true;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChoosingDialog, CFileDialog)
ON_MESSAGE(kChoose, OnChoose)
END_MESSAGE_MAP()

TEST(FileDialog, ReportsTheChosenNameThroughItsHookAndTemplate)
{
    CTestDirectory directory;
    directory.Write("existing.zip", "PK");
    const CString folder = directory.Path();

    // A template of one extra check box below the system's controls.
    CTemplateBuilder extra("", 200, 30, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL);
    extra.Item(kButtonClass, kExtraCheck, "&Recurse into folders", BS_AUTOCHECKBOX | WS_TABSTOP, 5, 5, 150,
               12);
    // GMEM_FIXED makes the handle the memory's address, which allows the copy below without a
    // lock.
    const HGLOBAL memory = GlobalAlloc(GMEM_FIXED, extra.GetSize());
    std::memcpy(memory, extra.Get(), extra.GetSize());

    struct Case
    {
        bool open;
        const char* typed;
        bool refuseFirst;
        const char* fileName;
        int fileOks;
        const char* filter;
    };
    const Case cases[] = {
        {true, "existing.zip", false, "existing.zip", 1,
         "Archives (*.zip;*.lzh)|*.zip;*.lzh|All files (*.*)|*.*||"},
        // Without an extension in the filter the default one is added.
        {false, "new archive", true, "new archive.lzh", 2, "All files (*.*)|*.*||"},
    };
    for (const Case& test : cases)
    {
        CChoosingDialog dialog(test.open, "lzh", OFN_HIDEREADONLY | OFN_ENABLETEMPLATEHANDLE, test.filter);
        dialog.m_typed = test.typed;
        dialog.m_refuseFirst = test.refuseFirst;
        dialog.m_ofn.lpstrInitialDir = folder;
        // With OFN_ENABLETEMPLATEHANDLE this field holds the template's memory and not a module,
        // so the memory must outlive both dialogs.
        dialog.m_ofn.hInstance = static_cast<HINSTANCE>(memory);
        ASSERT_EQ(dialog.DoModal(), IDOK) << test.typed;
        EXPECT_EQ(dialog.m_initDone, 1);
        EXPECT_TRUE(dialog.m_extraFound);
        EXPECT_EQ(dialog.m_fileOks, test.fileOks);
        EXPECT_EQ(dialog.GetFileName(), test.fileName);
        EXPECT_EQ(dialog.GetPathName().CompareNoCase(folder + "\\" + test.fileName), 0)
            << dialog.GetPathName().GetString();
        // The window handle must be cleared once the dialog has gone.
        EXPECT_EQ(dialog.m_hWnd, nullptr);
    }
    // Just the part after the last dot counts as the extension; the title keeps the earlier one.
    EXPECT_EQ(CFileDialog(true, nullptr, "C:\\a\\b.tar.gz").GetFileExt(), "gz");
    EXPECT_EQ(CFileDialog(true, nullptr, "C:\\a\\b.tar.gz").GetFileTitle(), "b.tar");
    GlobalFree(memory);
}

} // namespace
