#pragma once

#include "platform/RefPtr.h"
#include "ui/views/NTreeView.h"

#include <memory>
#include <unordered_map>
#include <vector>

class CArchiverDocument;
class CArchiverFile;
class CFileView;
class COleDropTarget;
class CTessaryFile;

// The folder tree of an archive window: the archive on top, its folders below, and the entries on which
// nested archives are open, with those archives' folders. Selecting a folder shows it in the file list.
class CDirectoryView : public CNTreeView
{
    DECLARE_DYNCREATE(CDirectoryView)

public:
    CDirectoryView();
    ~CDirectoryView() override;

    void SetFileView(CFileView* list) { m_fileView = list; }
    void SetSampleMode(bool sample) { m_sampleMode = sample; }
    void SaveLayout() {}
    CArchiverFile* GetSelectedFolder() const;
    // Expands the folder's ancestors and selects it, so that the list shows it.
    void SelectFolder(CTessaryFile* folder);
    void BuildTree(CTessaryFile* folder, CTreeViewItem* item);
    CTreeViewItem* FindFolderItem(const CTessaryFile* folder) const;
    CTreeViewItem* GetTopItem() const { return m_top; }
    CArchiverDocument* GetArchiveDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // Files dropped onto a folder go into it.
    DWORD OnDragEnter(COleDataObject* data, DWORD keyState, POINT point) override;
    DWORD OnDragOver(COleDataObject* data, DWORD keyState, POINT point) override;
    void OnDragLeave() override;
    DWORD OnDropEx(COleDataObject* data, DWORD defaultEffect, DWORD allowedEffects, POINT point) override;

protected:
    void GetItemInfo(CTreeViewItem* item, UINT mask, TreeItemInfo& info) override;
    bool BeginLabelEdit(CString& text) override;
    bool EndLabelEdit(const CString& newText, CObject* data) override;
    void OnSelChanged(CTreeViewItem* item) override;
    // Drags the selected folder out as a folder of files.
    void BeginDrag() override;

private:
    int OnCreate(CREATESTRUCTA* create);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    CTreeViewItem* ParentItemFor(CTessaryFile* entry) const;
    void AddFolderItem(CTessaryFile* entry);
    void RemoveFolderItem(CTessaryFile* entry);
    void Unmap(CTreeViewItem* item);
    bool IsWritable() const;

    void OnExpandOneLevel();
    void OnUpdateExpandOneLevel(CCmdUI* cmdUI);
    void OnExpandBranch();
    void OnUpdateExpandBranch(CCmdUI* cmdUI);
    void OnExpandAll();
    void OnCollapseBranch();
    void OnUpdateCollapseBranch(CCmdUI* cmdUI);
    void OnDelete();
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    void OnRename();
    void OnUpdateRename(CCmdUI* cmdUI);

    // The commands on the selected folder (DirectoryViewCommands.cpp).
    // The folder, or on the archive's top item every child of the archive.
    std::vector<CRefPtr<CTessaryFile>> GetCommandEntries() const;
    void OnSelectParent();
    void OnUpdateSelectParent(CCmdUI* cmdUI);
    void OnExtract();
    void OnTest();
    void OnUpdateTest(CCmdUI* cmdUI);
    void OnCompare();
    void OnAdd();
    void OnUpdateAdd(CCmdUI* cmdUI);
    void OnProperties();
    void OnSetPassword();
    void OnOpenSubarchive();
    void OnUpdateOpenSubarchive(CCmdUI* cmdUI);
    void OnUpdateNeedsSelection(CCmdUI* cmdUI);

    CFileView* m_fileView = nullptr;
    CTreeViewItem* m_top = nullptr;
    std::unordered_map<const CTessaryFile*, CTreeViewItem*> m_items;
    bool m_sampleMode = false;

    void RegisterDropTarget();
    void OnDestroy();
    // The folder item that takes a drop at the point; null refuses it.
    CTreeViewItem* DropItemAt(COleDataObject* data, POINT point);
    std::unique_ptr<COleDropTarget> m_dropTarget;
    // Handing the folder to the document's scanner, installer and nested archives (DirectoryViewViewing.cpp)
    void OnExtractAndInstall();
    void OnUpdateExtractAndInstall(CCmdUI* cmdUI);
    void OnVirusScan();
    void OnUpdateVirusScan(CCmdUI* cmdUI);
    void OnNewSubarchive();
    void OnUpdateNewSubarchive(CCmdUI* cmdUI);
    void OnCloseSubarchive();
    void OnUpdateCloseSubarchive(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};
