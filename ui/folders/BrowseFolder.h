#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"

#include <shlobj.h>
#include <string>

// Our own "Browse for Folder": the shell's namespace from the desktop down, listed as branches open, the
// chosen folder's path in an edit that may also be typed into, and a button that makes a new folder.
class CBrowseFolder : public CDialog
{
    DECLARE_DYNAMIC(CBrowseFolder)

public:
    explicit CBrowseFolder(const char* initialFolder = "", CWnd* parent = nullptr);
    ~CBrowseFolder() override;

    // After OK: what the edit held, which need not name a folder.
    const CString& GetPath() const { return m_path; }
    void SetPrompt(const char* prompt) { m_prompt = prompt; }

    bool OnInitDialog() override;
    void OnOK() override;

    // The tree item that shows the folder, or null; expands the tree down to it. With `insert`, the parts that
    // the tree does not show yet (a folder just made) are added.
    HTREEITEM SelectPath(const CString& path, bool insert);

protected:
    void OnNewFolder();

private:
    // Each tree item's data, in blocks of the shell's allocator.
    struct ItemRecord
    {
        IShellFolder* parent;
        LPITEMIDLIST relative;
        LPITEMIDLIST absolute;
    };

    HWND Tree() const { return ::GetDlgItem(m_hWnd, 14145); }
    ItemRecord* RecordOf(HTREEITEM item) const;
    HTREEITEM InsertItem(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST parentAbsolute,
                         LPCITEMIDLIST relative, ULONG attributes);
    void FillChildren(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST parentAbsolute);
    void SortChildren(HTREEITEM parentItem, IShellFolder* folder);
    void OnItemExpanding(NMHDR* header, LRESULT* result);
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    void OnDeleteItem(NMHDR* header, LRESULT* result);
    void OnPathChanged();
    HTREEITEM FindChild(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST id) const;

    CString m_prompt;
    CString m_path;
    IShellFolder* m_desktop = nullptr;

    DECLARE_MESSAGE_MAP()
};
