#pragma once

#include "dialogs/listing/EntrySortKeys.h"
#include "ui/views/NListView.h"

#include <memory>
#include <optional>
#include <vector>

class CArchivePrintHandler;
class COleDropTarget;
class CArchiverDocument;
class CArchiverFile;
class CDirectoryView;
class CTessaryFile;

// The file list of an archive window: the entries of the folder that the folder tree has selected, in nine
// columns, with the list's commands.
class CFileView : public CNListView
{
    DECLARE_DYNCREATE(CFileView)

public:
    CFileView();
    ~CFileView() override;

    void SetDirectoryView(CDirectoryView* tree) { m_tree = tree; }

    // What new archive windows take from the window of this list: the width of its tree and its own size.
    struct WindowSizes
    {
        int splitterWidth = 0;
        SIZE window{};
        bool operator==(const WindowSizes& other) const
        {
            return splitterWidth == other.splitterWidth && window.cx == other.window.cx &&
                   window.cy == other.window.cy;
        }
    };
    // Nothing while the list is in no split frame.
    std::optional<WindowSizes> GetWindowSizes() const;
    // Stores them as "SplitterWidth" and "WindowSize" (the preferences' sample does, on OK).
    void SaveWindowSize() const;
    // Lists the folder's children, sorted once.
    void ShowFolder(CTessaryFile* folder);
    CArchiverFile* GetShownFolder() const { return m_folder; }
    CArchiverDocument* GetArchiveDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // One page at a time, on the printer that Print Setup chose (FileViewPreview.cpp).
    bool OnPreparePrinting(CPrintInfo* info) override;

    // Files dropped in go into a folder under the pointer, else into the shown folder.
    DWORD OnDragEnter(COleDataObject* data, DWORD keyState, POINT point) override;
    DWORD OnDragOver(COleDataObject* data, DWORD keyState, POINT point) override;
    void OnDragLeave() override;
    DWORD OnDropEx(COleDataObject* data, DWORD defaultEffect, DWORD allowedEffects, POINT point) override;

protected:
    int CompareItems(CObject* a, CObject* b, int column) override;
    ListCellText GetItemText(const FileListEntry& entry, int column) override;
    CRefPtr<CPixelIcon> GetItemIcon(const FileListEntry& entry, int size) override;
    bool BeginLabelEdit(CString& text) override;
    bool EndLabelEdit(const CString& newText, CObject* item) override;
    void OpenItem() override;
    void OnBeginSort() override;
    void OnEndSort() override { m_sortKeys.End(); }
    // Drags the selected entries out as files.
    void BeginDrag() override;

private:
    bool BelongsHere(CArchiverFile* entry) const;
    bool IsWritable() const;
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnViewDetails() { SetViewMode(kModeDetails); }
    void OnViewList() { SetViewMode(kModeList); }
    void OnUpdateViewDetails(CCmdUI* cmdUI);
    void OnUpdateViewList(CCmdUI* cmdUI);
    void OnSortBy(UINT id);
    void OnUpdateSortBy(CCmdUI* cmdUI);
    void OnRename();
    void OnUpdateNeedsWritableSelection(CCmdUI* cmdUI);
    void OnDelete();
    LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
    void OnSelectAll() { SelectAll(); }
    void OnDeselectAll() { DeselectAllExcept(-1); }

    // Handing entries to other programs and archives, and printing (FileViewViewing.cpp)
    std::vector<CTessaryFile*> GetSelectedEntries() const;
    void OnView();
    void OnUpdateView(CCmdUI* cmdUI);
    void OnExtractAndInstall();
    void OnUpdateNeedsSelection(CCmdUI* cmdUI);
    void OnVirusScan();
    void OnNewSubarchive();
    void OnUpdateNewSubarchive(CCmdUI* cmdUI);
    void OnOpenSubarchive();
    void OnUpdateOpenSubarchive(CCmdUI* cmdUI);
    void OnCloseSubarchive();
    void OnUpdateCloseSubarchive(CCmdUI* cmdUI);
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnUpdateAlways(CCmdUI* cmdUI);
    // False when nothing was printed; why has been shown.
    bool PrintListing(bool direct);

    // The commands on the selection (FileViewCommands.cpp).
    void OnExtract();
    void OnTest();
    void OnCompare();
    void OnAdd();
    void OnUpdateAdd(CCmdUI* cmdUI);
    void OnNewDirectory();
    void OnProperties();
    void OnSetPassword();
    void OnSelectWildcard();

    CDirectoryView* m_tree = nullptr;
    CArchiverFile* m_folder = nullptr;
    std::unique_ptr<CArchivePrintHandler> m_printHandler;

    void RegisterDropTarget();
    void OnDestroy();
    // The folder that a drop at the point would go into, and the item to highlight for it (-1 none); null
    // when the drop is refused there.
    CArchiverFile* DropFolderAt(COleDataObject* data, POINT point, int& highlight);
    std::unique_ptr<COleDropTarget> m_dropTarget;

    CEntrySortKeys m_sortKeys;

    DECLARE_MESSAGE_MAP()
};
