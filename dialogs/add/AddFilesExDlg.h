#pragma once

#include "dialogs/add/MethodList.h"
#include "platform/window/win32/FileDialog.h"

#include <vector>

// The Add command's dialog: the system's open-file dialog with the add options under it: what to do with the
// files, how folders are walked, the compression method and level, and encryption with a password.
class CAddFilesExDlg : public CFileDialog
{
public:
    static constexpr int kFileBufferSize = 4096;
    static constexpr int kFolderLimit = 1000;
    // What DoModal answers when "Add Wildcard" ended the dialog.
    static constexpr INT_PTR kAddWildcard = 1002;

    enum Action
    {
        kAdd = 0,
        kMove = 1,
        kFreshen = 2,
        kUpdate = 3
    };

    explicit CAddFilesExDlg(const char* fileName = nullptr, bool allowMultiple = true, CWnd* parent = nullptr);

    // The target format's methods; called before DoModal.
    void SetMethodArray(CCompressMethodArray* methods) { m_methods = methods; }

    // IDOK with the chosen names in the buffer, IDCANCEL, or kAddWildcard with the dialog's folder there.
    INT_PTR DoModal() override;
    // In the common dialog's form: one path, or the folder and the names each after a NUL, ending with two.
    const char* GetFileBuffer() const { return m_fileBuffer.data(); }
    // The chosen files as full paths.
    std::vector<CString> GetSelectedPaths() const;

    int GetAction() const;
    bool GetRecurseSubdirectories() const { return m_recurse; }
    bool GetFlattenTree() const { return m_flatten; }
    bool GetSaveFullPath() const { return m_fullPath; }
    bool GetUse83Names() const { return m_shortNames; }
    CString GetPassword() const { return m_password; }
    bool PasswordsMatch() const;
    CRefPtr<CCompressMethod> GetEncryptionMethod() const;
    CRefPtr<CCompressMethod> GetCompressMethod() const { return m_methodList.GetCompressMethod(); }
    int GetCompressLevel() const { return m_methodList.GetCompressLevel(); }

    // Moves a button under the column of the common dialog's push buttons, one step below the lowest. The
    // extract dialog places its own button the same way.
    static void AlignWithButtons(HWND childDialog, HWND button);

protected:
    void OnInitDone() override;
    bool OnFileNameOK() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    // False, with the user told, when the two passwords differ.
    bool Validate();
    void OnAddWildcard();
    void ApplyFlattenRule();
    void OnMethodChange();
    void OnPaint();
    void OnHelp();

    CString m_filter;
    CString m_title;
    std::vector<char> m_fileBuffer;
    CCompressMethodArray* m_methods = nullptr;
    CMethodList m_methodList;
    int m_recurse = FALSE;
    int m_flatten = FALSE;
    int m_fullPath = FALSE;
    int m_shortNames = FALSE;
    int m_encrypted = FALSE;
    CString m_password;
    CString m_confirmation;
    int m_action = kAdd;
    bool m_wildcard = false;
    bool m_firstPaint = true;
    CString m_folder;

    DECLARE_MESSAGE_MAP()
};
