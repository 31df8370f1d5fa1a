/*
 * Shows the folders of an archive as a tree and keeps it in step with the document. m_items maps a
 * folder to its tree item while the item's data points back at the folder, so the two must be
 * changed together. OnCreate makes the top item, OnInitialUpdate fills in the branches below it,
 * and later OnUpdate turns the document's hints into added, removed or relabelled items. A new
 * selection is passed to the file list. Commands start from the selected item, and renaming and
 * deleting first ask IsWritable.
 */
#include "app/views/DirectoryView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/progress/GUIProgressManager.h"
#include "app/views/ContextMenu.h"
#include "app/views/EntryChanges.h"
#include "app/views/FileView.h"
#include "archive/ArchiverFile.h"
#include "dialogs/listing/EntryColumnText.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/icons/IconCache.h"
#include "framework/icons/PixelIcon.h"
#include "platform/Messages.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/OleDropTarget.h"
#include "resources/icon_ids.h"
#include "resources/strings/commands.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/views_ids.h"
#include "ui/views/ViewFont.h"

IMPLEMENT_DYNCREATE(CDirectoryView, CNTreeView)

BEGIN_MESSAGE_MAP(CDirectoryView, CNTreeView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
ON_COMMAND(ID_TREE_EXPAND_ONE_LEVEL, OnExpandOneLevel)
ON_UPDATE_COMMAND_UI(ID_TREE_EXPAND_ONE_LEVEL, OnUpdateExpandOneLevel)
ON_COMMAND(ID_TREE_EXPAND_BRANCH, OnExpandBranch)
ON_UPDATE_COMMAND_UI(ID_TREE_EXPAND_BRANCH, OnUpdateExpandBranch)
ON_COMMAND(ID_TREE_EXPAND_ALL, OnExpandAll)
ON_COMMAND(ID_TREE_COLLAPSE_BRANCH, OnCollapseBranch)
ON_UPDATE_COMMAND_UI(ID_TREE_COLLAPSE_BRANCH, OnUpdateCollapseBranch)
ON_COMMAND(ID_EDIT_CLEAR, OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateRename)
ON_COMMAND(ID_ACTION_RENAME, OnRename)
ON_UPDATE_COMMAND_UI(ID_ACTION_RENAME, OnUpdateRename)
ON_COMMAND(ID_ACTION_EXTRACT_AND_INSTALL, OnExtractAndInstall)
ON_UPDATE_COMMAND_UI(ID_ACTION_EXTRACT_AND_INSTALL, OnUpdateExtractAndInstall)
ON_COMMAND(ID_ACTION_VIRUS_SCAN, OnVirusScan)
ON_UPDATE_COMMAND_UI(ID_ACTION_VIRUS_SCAN, OnUpdateVirusScan)
ON_COMMAND(ID_ACTION_NEW_SUBARCHIVE, OnNewSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_NEW_SUBARCHIVE, OnUpdateNewSubarchive)
ON_COMMAND(ID_ACTION_CLOSE_SUBARCHIVE, OnCloseSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_CLOSE_SUBARCHIVE, OnUpdateCloseSubarchive)
// The commands on the selected folder.
ON_COMMAND(ID_SELECT_PARENT, OnSelectParent)
ON_UPDATE_COMMAND_UI(ID_SELECT_PARENT, OnUpdateSelectParent)
ON_COMMAND(ID_ACTION_EXTRACT, OnExtract)
ON_UPDATE_COMMAND_UI(ID_ACTION_EXTRACT, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_TEST, OnTest)
ON_UPDATE_COMMAND_UI(ID_ACTION_TEST, OnUpdateTest)
ON_COMMAND(ID_ACTION_COMPARE, OnCompare)
ON_UPDATE_COMMAND_UI(ID_ACTION_COMPARE, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_ADD, OnAdd)
ON_UPDATE_COMMAND_UI(ID_ACTION_ADD, OnUpdateAdd)
ON_COMMAND(ID_EDIT_PROPERTIES, OnProperties)
ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES, OnUpdateNeedsSelection)
ON_COMMAND(ID_OPTION_SET_PASSWORD, OnSetPassword)
ON_UPDATE_COMMAND_UI(ID_OPTION_SET_PASSWORD, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_OPEN_SUBARCHIVE, OnOpenSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_OPEN_SUBARCHIVE, OnUpdateOpenSubarchive)
END_MESSAGE_MAP()

namespace
{

// Loaded once and handed out with a new reference each time.
CRefPtr<CPixelIcon> ProgramIcon(UINT id)
{
    // The statics keep a reference of their own, so an icon stays loaded after the items that used
    // it let go.
    static CRefPtr<CPixelIcon> folder;
    static CRefPtr<CPixelIcon> open;
    // Any id other than IDI_OPEN_FOLDER shares the `folder` slot, so a third icon would need a
    // slot of its own.
    CRefPtr<CPixelIcon>& icon = id == IDI_OPEN_FOLDER ? open : folder;
    if (!icon)
    {
        icon = MakeRef<CPixelIcon>();
        icon->LoadFromResource(id);
    }
    return icon;
}

// Every item's data is its folder.
CTessaryFile* FolderOf(const CTreeViewItem* item)
{
    // The cast is unchecked: it relies on NewItem being given a CTessaryFile as the item's data.
    return static_cast<CTessaryFile*>(item->GetData());
}

} // namespace

CDirectoryView::CDirectoryView() = default;
CDirectoryView::~CDirectoryView() = default;

// Null without a document or with one of another class, so callers test the result before use.
CArchiverDocument* CDirectoryView::GetArchiveDocument() const
{
    return dynamic_cast<CArchiverDocument*>(GetDocument());
}

bool CDirectoryView::IsWritable() const
{
    const CArchiverDocument* document = GetArchiveDocument();
    return document && !document->IsReadOnly() && !m_sampleMode;
}

// Makes the top item alone. Without an open archive m_top stays null, which the other methods take
// as an empty tree. A result of -1 makes the window's creation fail.
int CDirectoryView::OnCreate(CREATESTRUCTA* create)
{
    if (CNTreeView::OnCreate(create) == -1)
        return -1;
    if (const CArchiverDocument* document = GetArchiveDocument(); document && document->GetArchiver())
    {
        CArchiverFile* root = document->GetRootFolder();
        m_top = NewItem(GetRootItem(), nullptr, GetArchiveTitle(*document->GetArchiver()), root);
        m_items[root] = m_top;
    }
    return 0;
}

void CDirectoryView::OnInitialUpdate()
{
    CNTreeView::OnInitialUpdate();
    // Nested archives may have put items into the tree before this runs; BuildTree finds those in
    // m_items and does not add them twice.
    if (m_top)
    {
        BuildTree(FolderOf(m_top), m_top);
        Expand(m_top, kExpand);
    }
    // The list gets its first folder here rather than waiting for a change of selection; with
    // nothing selected it is handed null.
    if (m_fileView)
        m_fileView->ShowFolder(GetSelectedFolder());
    CFont font;
    if (MakeSettingsFont(font))
        SetViewFont(&font);
    RegisterDropTarget();
}

// Adds the folders below `folder` under `item`, depth first. With a folder a holding b, and a file
// c beside a, a goes under `item`, c is skipped, and the recursion puts b under a.
void CDirectoryView::BuildTree(CTessaryFile* folder, CTreeViewItem* item)
{
    const std::unique_ptr<CDirectoryIterator> children = folder->CreateIterator();
    // A folder that gives no iterator is treated as an empty one.
    while (children && children->Next())
    {
        const CRefPtr<CTessaryFile> child = children->GetCurrent();
        if (!child->IsDirectory())
            continue;
        // A nested archive that opened with its archive has had its item from the hint already.
        CTreeViewItem* childItem = FindFolderItem(child.Get());
        if (!childItem)
        {
            childItem = NewItem(item, nullptr, child->GetName(), child.Get());
            m_items[child.Get()] = childItem;
        }
        // Runs for items that were there already too, so that folders still lacking below them are
        // filled in.
        BuildTree(child.Get(), childItem);
    }
}

// Null when nothing is selected, and also when the selected entry is not a CArchiverFile.
CArchiverFile* CDirectoryView::GetSelectedFolder() const
{
    const CTreeViewItem* selected = GetSelectedItem();
    return selected ? dynamic_cast<CArchiverFile*>(FolderOf(selected)) : nullptr;
}

// Looks up with find, since operator[] would insert a null item for an unknown folder.
CTreeViewItem* CDirectoryView::FindFolderItem(const CTessaryFile* folder) const
{
    const auto found = m_items.find(folder);
    return found == m_items.end() ? nullptr : found->second;
}

// A folder without an item leaves the selection as it is.
void CDirectoryView::SelectFolder(CTessaryFile* folder)
{
    if (CTreeViewItem* item = FindFolderItem(folder))
    {
        EnsureVisible(item);
        SelectItem(item);
    }
}

void CDirectoryView::GetItemInfo(CTreeViewItem* item, UINT mask, TreeItemInfo& info)
{
    // A request for the child count or the measurements alone needs no icon, so it ends before the
    // icons are looked up. One further bit in the mask is enough to go on.
    if ((mask & ~(TreeItemInfo::kChildCount | TreeItemInfo::kMeasure)) == 0)
        return;
    info.selectedIcon = ProgramIcon(IDI_OPEN_FOLDER);
    if (const CTessaryFile* folder = FolderOf(item))
        info.icon = folder->GetTypeInfo(16).icon;
    // Covers both an item without a folder and a type that has no icon.
    if (!info.icon)
        info.icon = ProgramIcon(IDI_FOLDER);
}

void CDirectoryView::OnSelChanged(CTreeViewItem* item)
{
    if (m_fileView)
        m_fileView->ShowFolder(FolderOf(item));
}

// Update hints -----------------------------------------------------------------------------------------------

CTreeViewItem* CDirectoryView::ParentItemFor(CTessaryFile* entry) const
{
    // Tries the parent's item, then the grandparent's, then settles for the top. Say folder d lies
    // in R, the top of an archive open on entry e: R is not in m_items, so its parent e is looked
    // up and d goes under e.
    const CRefPtr<CTessaryFile> parent = entry->GetParent();
    if (!parent)
        return m_top;
    if (CTreeViewItem* item = FindFolderItem(parent.Get()))
        return item;
    // The top of a nested archive has no item: its folders go under the entry it is open on.
    const CRefPtr<CTessaryFile> grandparent = parent->GetParent();
    if (CTreeViewItem* item = grandparent ? FindFolderItem(grandparent.Get()) : nullptr)
        return item;
    return m_top;
}

void CDirectoryView::AddFolderItem(CTessaryFile* entry)
{
    // A second hint for the same folder adds nothing, and without a top item there is no tree to
    // add to.
    if (FindFolderItem(entry) || !m_top)
        return;
    CTreeViewItem* item = NewItem(ParentItemFor(entry), nullptr, entry->GetName(), entry);
    m_items[entry] = item;
    // A nested archive that opens, or a folder added with its own, brings its folders at once.
    BuildTree(entry, item);
}

// Forgets the item and everything below it. It changes only the map, not the tree, so the child
// indexes stay valid during the walk.
void CDirectoryView::Unmap(CTreeViewItem* item)
{
    for (int child = 0; child < item->GetChildCount(); ++child)
        Unmap(item->GetChild(child));
    m_items.erase(FolderOf(item));
}

void CDirectoryView::RemoveFolderItem(CTessaryFile* entry)
{
    CTreeViewItem* item = FindFolderItem(entry);
    // The top item stands for the archive itself and is not removed by a hint.
    if (!item || item == m_top)
        return;
    // Has to come before DeleteItem: it reads the folders from the items, and afterwards the map
    // would be left with pointers to deleted items.
    Unmap(item);
    DeleteItem(item);
}

void CDirectoryView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    auto* entry = dynamic_cast<CArchiverFile*>(hintObject);
    // Below 10, a hint about an entry that is no folder is dropped, as plain files have no item.
    // The two nested archive hints are let through, because their entry may be a file that still
    // has or needs an item.
    if (hint < 10 && entry && hint != HINT_SUBARCHIVE_CLOSED && hint != HINT_SUBARCHIVE_OPENED &&
        !entry->IsDirectory())
        return;
    switch (hint)
    {
    case HINT_FILE_ADDED:
    case HINT_SUBARCHIVE_OPENED:
        if (entry)
            AddFolderItem(entry);
        break;
    case HINT_FILE_REMOVED:
    case HINT_SUBARCHIVE_CLOSED:
        if (entry)
            RemoveFolderItem(entry);
        // Repaints even when the hint names no entry.
        Invalidate(false);
        break;
    case HINT_FILE_CHANGED:
        // Only the label needs changing: the map's key is the entry's address, which a new name
        // does not affect.
        if (CTreeViewItem* item = entry ? FindFolderItem(entry) : nullptr)
            SetItemText(item, entry->GetName());
        break;
    case HINT_PATH_CHANGED:
        // The top item carries the archive's title instead of an entry's name, so it is worked out
        // again from the archiver.
        if (const CArchiverDocument* document = GetArchiveDocument(); document && m_top)
            SetItemText(m_top, GetArchiveTitle(*document->GetArchiver()));
        break;
    case HINT_REDRAW:
        Invalidate(false);
        break;
    default:
        break;
    }
}

// Renaming ---------------------------------------------------------------------------------------------------

bool CDirectoryView::BeginLabelEdit(CString& text)
{
    // An archive that can't be changed refuses the edit silently, while the top item, whose label
    // is no entry name, answers with a beep.
    if (!IsWritable())
        return false;
    const CTreeViewItem* selected = GetSelectedItem();
    if (!selected || selected == m_top)
    {
        MessageBeep(MB_OK);
        return false;
    }
    text = FolderOf(selected)->GetName();
    return true;
}

bool CDirectoryView::EndLabelEdit(const CString& newText, CObject* data)
{
    // False for a name already taken; other archive failures leave this method as exceptions.
    return RenameEntryFromLabel(*static_cast<CTessaryFile*>(data), newText);
}

// Keys and commands ------------------------------------------------------------------------------------------

void CDirectoryView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Tab moves to the file list and is swallowed even when there is none, so the tree never sees
    // it.
    if (key == VK_TAB)
    {
        if (CFrameWnd* frame = GetParentFrame(); frame && m_fileView)
            frame->SetActiveView(m_fileView);
        return;
    }
    if (key == VK_DELETE)
    {
        if (IsWritable())
            OnDelete();
        return;
    }
    CNTreeView::OnKeyDown(key, repeat, flags);
}

void CDirectoryView::OnExpandOneLevel()
{
    if (CTreeViewItem* selected = GetSelectedItem())
        Expand(selected, kExpand);
}

void CDirectoryView::OnUpdateExpandOneLevel(CCmdUI* cmdUI)
{
    const CTreeViewItem* selected = GetSelectedItem();
    // Offered only while the children are hidden; an open branch has nothing more to show at this
    // level.
    cmdUI->Enable(selected && selected->GetChildCount() > 0 && !selected->IsExpanded());
}

void CDirectoryView::OnExpandBranch()
{
    if (CTreeViewItem* selected = GetSelectedItem())
        ExpandBranch(selected);
}

void CDirectoryView::OnUpdateExpandBranch(CCmdUI* cmdUI)
{
    const CTreeViewItem* selected = GetSelectedItem();
    cmdUI->Enable(selected && selected->GetChildCount() > 0);
}

void CDirectoryView::OnExpandAll()
{
    // Starts from the top whatever is selected.
    if (m_top)
        ExpandBranch(m_top);
}

void CDirectoryView::OnCollapseBranch()
{
    if (CTreeViewItem* selected = GetSelectedItem())
        Expand(selected, kCollapse);
}

void CDirectoryView::OnUpdateCollapseBranch(CCmdUI* cmdUI)
{
    const CTreeViewItem* selected = GetSelectedItem();
    cmdUI->Enable(selected && selected->IsExpanded());
}

void CDirectoryView::OnDelete()
{
    CTreeViewItem* selected = GetSelectedItem();
    // Repeats the checks of the key handler and the menu state, as this is reached from both.
    if (!IsWritable() || !selected || selected == m_top)
        return;
    // Held because deleting may remove the item and the archive's own reference while the folder
    // is still in use here.
    const CRefPtr<CTessaryFile> folder(FolderOf(selected));
    CGUIProgressManager progress(false);
    try
    {
        if (!progress.ConfirmDelete(folder.Get(), true))
            return;
        // The next sibling takes the selection, or the previous one when it was the last.
        CTreeViewItem* next = GetNextItem(selected, kNextSibling);
        if (!next)
            next = GetNextItem(selected, kPreviousSibling);
        // The neighbour is remembered by its folder and looked up again afterwards, since its item
        // may vanish during the deletion. The pointer serves only as a key and is not
        // dereferenced. Of a, b and c, deleting b selects c and deleting c selects b; an only
        // child has no neighbour to select.
        const CTessaryFile* nextFolder = next ? FolderOf(next) : nullptr;
        folder->Delete();
        if (CTreeViewItem* item = nextFolder ? FindFolderItem(nextFolder) : nullptr)
            SelectItem(item);
    }
    catch (CTessaryException* exception)
    {
        // Takes charge of the exception for both outcomes; a cancelled deletion ends without a
        // message.
        const CExceptionPtr owner(exception);
        if (!exception->IsCancel())
            exception->ShowError();
    }
}

LRESULT CDirectoryView::OnContextMenu(WPARAM, LPARAM lParam)
{
    if (m_sampleMode)
        return 0;
    // The menu's commands do not go straight to this window, so the view is made the frame's
    // active one first.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    // The keyboard's fallback is a client position and is converted below: with the client area at
    // (200, 100) on the screen, (10, 10) becomes (210, 110). A mouse position is in screen
    // coordinates already.
    POINT screen = ContextMenuPoint(lParam, POINT{10, 10});
    if (lParam == -1)
        ClientToScreen(m_hWnd, &screen);
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    // From the keyboard the selected item counts as hit, wherever it lies. With no selection the
    // item is null and no menu opens.
    const TreeHit hit = lParam == -1 ? TreeHit{GetSelectedItem(), kOnItem} : HitTest(client);
    if (!hit.item || !(hit.flags & (kOnItem | kOnButton)))
        return 0;
    // The commands work on the selection, so the item under the pointer must be selected before
    // the menu opens.
    if (hit.item != GetSelectedItem())
        SelectItem(hit.item);
    // Paints the new selection now, before the menu takes over.
    UpdateWindow();
    TrackContextMenu(IDR_FILE_CONTEXT, screen, this);
    return 0;
}

void CDirectoryView::OnRename()
{
    // Whether the item may be renamed is decided in BeginLabelEdit.
    if (CTreeViewItem* selected = GetSelectedItem())
        EditLabel(selected);
}

// Serves Delete as well as Rename, which share the same conditions.
void CDirectoryView::OnUpdateRename(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsWritable() && GetSelectedItem() && GetSelectedItem() != m_top);
}
