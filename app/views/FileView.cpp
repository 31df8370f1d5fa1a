#include "app/views/FileView.h"

#include "app/documents/ArchiverDocument.h"
#include "app/documents/WaitCursor.h"
#include "app/progress/GUIProgressManager.h"
#include "app/views/ArchivePrintHandler.h"
#include "app/views/ContextMenu.h"
#include "app/views/DirectoryView.h"
#include "app/views/EntryChanges.h"
#include "archive/ArchiverFile.h"
#include "dialogs/listing/EntryColumnText.h"
#include "dialogs/listing/ListSettings.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/DirectoryIterator.h"
#include "framework/icons/IconCache.h"
#include "framework/settings/Configuration.h"
#include "platform/Messages.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/FrameWnd.h"
#include "platform/window/win32/MessageMap.h"
#include "platform/window/win32/OleDropTarget.h"
#include "platform/window/win32/SplitterWnd.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/views_ids.h"
#include "ui/views/ListColumnLayout.h"


IMPLEMENT_DYNCREATE(CFileView, CNListView)

BEGIN_MESSAGE_MAP(CFileView, CNListView)
ON_WM_KEYDOWN()
ON_WM_DESTROY()
ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
ON_COMMAND(ID_VIEW_DETAILS, OnViewDetails)
ON_COMMAND(ID_VIEW_LIST, OnViewList)
ON_UPDATE_COMMAND_UI(ID_VIEW_DETAILS, OnUpdateViewDetails)
ON_UPDATE_COMMAND_UI(ID_VIEW_LIST, OnUpdateViewList)
// Before the sort commands' ranges, which hold the sub-archive commands' ids.
ON_COMMAND(ID_ACTION_VIEW, OnView)
ON_UPDATE_COMMAND_UI(ID_ACTION_VIEW, OnUpdateView)
ON_COMMAND(ID_ACTION_EXTRACT_AND_INSTALL, OnExtractAndInstall)
ON_UPDATE_COMMAND_UI(ID_ACTION_EXTRACT_AND_INSTALL, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_VIRUS_SCAN, OnVirusScan)
ON_UPDATE_COMMAND_UI(ID_ACTION_VIRUS_SCAN, OnUpdateAlways)
ON_COMMAND(ID_ACTION_NEW_SUBARCHIVE, OnNewSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_NEW_SUBARCHIVE, OnUpdateNewSubarchive)
ON_COMMAND(ID_ACTION_NEW_DIRECTORY, OnNewDirectory)
ON_COMMAND(ID_ACTION_OPEN_SUBARCHIVE, OnOpenSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_OPEN_SUBARCHIVE, OnUpdateOpenSubarchive)
ON_COMMAND(ID_ACTION_CLOSE_SUBARCHIVE, OnCloseSubarchive)
ON_UPDATE_COMMAND_UI(ID_ACTION_CLOSE_SUBARCHIVE, OnUpdateCloseSubarchive)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateAlways)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, OnUpdateAlways)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateAlways)
ON_COMMAND_RANGE(ID_VIEW_SORT_BY_NAME, ID_VIEW_SORT_BY_PACKED_SIZE, OnSortBy)
ON_COMMAND_RANGE(ID_VIEW_SORT_BY_CRC, ID_VIEW_SORT_BY_COMMENT, OnSortBy)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SORT_BY_NAME, ID_VIEW_SORT_BY_PACKED_SIZE, OnUpdateSortBy)
ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_SORT_BY_CRC, ID_VIEW_SORT_BY_COMMENT, OnUpdateSortBy)
ON_COMMAND(ID_ACTION_RENAME, OnRename)
ON_UPDATE_COMMAND_UI(ID_ACTION_RENAME, OnUpdateNeedsWritableSelection)
ON_COMMAND(ID_EDIT_CLEAR, OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateNeedsWritableSelection)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_EDIT_DESELECT_ALL, OnDeselectAll)
// The commands on the selection.
ON_COMMAND(ID_ACTION_EXTRACT, OnExtract)
ON_UPDATE_COMMAND_UI(ID_ACTION_EXTRACT, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_TEST, OnTest)
ON_UPDATE_COMMAND_UI(ID_ACTION_TEST, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_COMPARE, OnCompare)
ON_UPDATE_COMMAND_UI(ID_ACTION_COMPARE, OnUpdateNeedsSelection)
ON_COMMAND(ID_ACTION_ADD, OnAdd)
ON_UPDATE_COMMAND_UI(ID_ACTION_ADD, OnUpdateAdd)
ON_COMMAND(ID_EDIT_PROPERTIES, OnProperties)
ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES, OnUpdateNeedsSelection)
ON_COMMAND(ID_OPTION_SET_PASSWORD, OnSetPassword)
ON_UPDATE_COMMAND_UI(ID_OPTION_SET_PASSWORD, OnUpdateNeedsSelection)
ON_COMMAND(ID_EDIT_SELECT_WILDCARD, OnSelectWildcard)
END_MESSAGE_MAP()

namespace
{

// The column that each sort command sorts by; -1 for the ids between them that sort nothing.
int SortColumnOf(UINT id)
{
    switch (id)
    {
    case ID_VIEW_SORT_BY_NAME:
        return kColumnName;
    case ID_VIEW_SORT_BY_SIZE:
        return kColumnSize;
    case ID_VIEW_SORT_BY_PACKED_SIZE:
        return kColumnPacked;
    case ID_VIEW_SORT_BY_RATIO:
        return kColumnRatio;
    case ID_VIEW_SORT_BY_TYPE:
        return kColumnType;
    case ID_VIEW_SORT_BY_DATE:
        return kColumnModified;
    case ID_VIEW_SORT_BY_CRC:
        return kColumnCrc;
    case ID_VIEW_SORT_BY_ATTRIBUTES:
        return kColumnAttributes;
    case ID_VIEW_SORT_BY_COMMENT:
        return kColumnComment;
    default:
        return -1;
    }
}

} // namespace

CFileView::CFileView() = default;
CFileView::~CFileView() = default;

CArchiverDocument* CFileView::GetArchiveDocument() const
{
    return dynamic_cast<CArchiverDocument*>(GetDocument());
}

bool CFileView::IsWritable() const
{
    const CArchiverDocument* document = GetArchiveDocument();
    return document && !document->IsReadOnly();
}

void CFileView::ShowFolder(CTessaryFile* folder)
{
    m_folder = dynamic_cast<CArchiverFile*>(folder);
    // The list holds no references: the archive keeps its entries while they are shown.
    std::vector<CObject*> children;
    if (m_folder)
    {
        const std::unique_ptr<CDirectoryIterator> iterator = m_folder->CreateIterator();
        while (iterator && iterator->Next())
            children.push_back(iterator->GetCurrent().Get());
    }
    RemoveAllItems();
    AddItems(children);
}

void CFileView::OnInitialUpdate()
{
    CNListView::OnInitialUpdate();
    CTessaryFile* shown = m_tree ? m_tree->GetSelectedFolder() : nullptr;
    if (!shown)
    {
        if (const CArchiverDocument* document = GetArchiveDocument())
            shown = document->GetRootFolder();
    }
    ShowFolder(shown);
    ApplyListSettings(*this);
    RegisterDropTarget();
}

// Sorting and texts ------------------------------------------------------------------------------------------

void CFileView::OnBeginSort()
{
    m_sortKeys.Begin(static_cast<size_t>(GetItemCount()));
}

int CFileView::CompareItems(CObject* a, CObject* b, int column)
{
    return m_sortKeys.Compare(a, b, column);
}

ListCellText CFileView::GetItemText(const FileListEntry& entry, int column)
{
    return GetEntryColumnText(*static_cast<CTessaryFile*>(entry.item), column);
}

CRefPtr<CPixelIcon> CFileView::GetItemIcon(const FileListEntry& entry, int size)
{
    return static_cast<CTessaryFile*>(entry.item)->GetTypeInfo(size).icon;
}

// Update hints -----------------------------------------------------------------------------------------------

bool CFileView::BelongsHere(CArchiverFile* entry) const
{
    if (!m_folder || !entry)
        return false;
    const CRefPtr<CTessaryFile> parent = entry->GetParent();
    if (parent.Get() == static_cast<CTessaryFile*>(m_folder))
        return true;
    // An entry at the top of a nested archive that is open on the shown entry.
    if (!parent || !m_folder->IsFileSystemRoot() || !parent->IsFileSystemRoot())
        return false;
    const CRefPtr<CTessaryFile> grandparent = parent->GetParent();
    return grandparent.Get() == static_cast<CTessaryFile*>(m_folder);
}

void CFileView::OnUpdate(CView*, LPARAM hint, CObject* hintObject)
{
    auto* entry = dynamic_cast<CArchiverFile*>(hintObject);
    switch (hint)
    {
    case HINT_FILE_ADDED:
        if (entry && !(entry->GetAttributes() & 0x80) && BelongsHere(entry))
            AddItem(entry);
        break;
    case HINT_FILE_REMOVED:
        // By the time the hint comes the entry may have left its folder already: whatever is listed goes, so
        // that no row keeps an entry that the archive deletes.
        if (entry && FindItem(entry) >= 0)
            RemoveItem(entry);
        // A shown folder that goes leaves nothing to show.
        if (entry && static_cast<CTessaryFile*>(entry) == static_cast<CTessaryFile*>(m_folder))
            ShowFolder(nullptr);
        break;
    case HINT_FILE_CHANGED:
        SortItems();
        InvalidateItemOf(entry);
        break;
    case HINT_REDRAW:
        Invalidate(false);
        break;
    case HINT_SUBARCHIVE_CLOSED:
        if (entry && BelongsHere(entry))
            InvalidateItemOf(entry);
        else if (entry && static_cast<CTessaryFile*>(entry) == static_cast<CTessaryFile*>(m_folder))
            ShowFolder(nullptr);
        break;
    case HINT_FILE_UPDATED:
    case HINT_FILE_ATTRIBUTES_CHANGED:
    case HINT_FILE_COMMENT_CHANGED:
        InvalidateItemOf(entry);
        break;
    default:
        break;
    }
}

// Renaming and opening ---------------------------------------------------------------------------------------

bool CFileView::BeginLabelEdit(CString& text)
{
    if (!IsWritable() || IsSampleMode())
        return false;
    const int focus = GetFocusIndex();
    if (focus < 0)
        return false;
    text = static_cast<CTessaryFile*>(GetItemObject(focus))->GetName();
    return true;
}

bool CFileView::EndLabelEdit(const CString& newText, CObject* item)
{
    CWaitCursor wait;
    return RenameEntryFromLabel(*static_cast<CTessaryFile*>(item), newText);
}

void CFileView::OpenItem()
{
    const FileListEntry* first = GetFirstSelected();
    if (!first)
        return;
    auto* file = static_cast<CTessaryFile*>(first->item);
    if (file->IsDirectory())
    {
        if (m_tree)
            m_tree->SelectFolder(file);
    }
    else
    {
        OnExtract();
    }
}

void CFileView::OnRename()
{
    if (const FileListEntry* first = GetFirstSelected())
        EditLabelOf(first->item);
}

void CFileView::OnDelete()
{
    if (!IsWritable())
        return;
    std::vector<CRefPtr<CTessaryFile>> selected;
    for (auto iterator = NewSelectionIterator(); iterator->Next();)
        selected.emplace_back(static_cast<CTessaryFile*>(iterator->Get()));
    if (selected.empty())
        return;
    CGUIProgressManager progress(false);
    try
    {
        const bool confirmed = selected.size() == 1 ? progress.ConfirmDelete(selected.front().Get(), true)
                                                    : progress.ConfirmDeleteMultiple(static_cast<int>(selected.size()));
        if (!confirmed)
            return;
        // The hints take each entry out of the list as it goes.
        for (const CRefPtr<CTessaryFile>& entry : selected)
            entry->Delete();
    }
    catch (CTessaryException* exception)
    {
        const CExceptionPtr owner(exception);
        if (!exception->IsCancel())
            exception->ShowError();
    }
}

LRESULT CFileView::OnContextMenu(WPARAM, LPARAM lParam)
{
    if (IsSampleMode())
        return 0;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this);
    POINT screen = ContextMenuPoint(lParam, POINT{10, 10});
    if (lParam == -1)
        ClientToScreen(m_hWnd, &screen);
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    UINT keys = 0;
    if (GetAsyncKeyState(VK_SHIFT) < 0)
        keys |= MK_SHIFT;
    if (GetAsyncKeyState(VK_CONTROL) < 0)
        keys |= MK_CONTROL;
    int index = -1;
    ClickItem(keys, client, index, false);
    UpdateWindow();
    TrackContextMenu(IDR_FILE_CONTEXT, screen, this);
    return 0;
}

void CFileView::OnUpdateNeedsWritableSelection(CCmdUI* cmdUI)
{
    cmdUI->Enable(IsWritable() && GetFirstSelected());
}

std::optional<CFileView::WindowSizes> CFileView::GetWindowSizes() const
{
    CFrameWnd* frame = m_hWnd ? GetParentFrame() : nullptr;
    if (!frame)
        return std::nullopt;
    const auto* splitter =
        dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST)));
    if (!splitter || splitter->GetColumnCount() < 2)
        return std::nullopt;
    const RECT rect = frame->GetWindowRect();
    return WindowSizes{splitter->GetColumnWidth(0), SIZE{rect.right - rect.left, rect.bottom - rect.top}};
}

void CFileView::SaveWindowSize() const
{
    const std::optional<WindowSizes> sizes = GetWindowSizes();
    if (!sizes)
        return;
    CConfiguration::SetSplitterWidth(sizes->splitterWidth);
    CConfiguration::SetWindowSize(sizes->window.cx, sizes->window.cy);
}

// Keys and commands ------------------------------------------------------------------------------------------

void CFileView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    switch (key)
    {
    case VK_TAB:
        if (CFrameWnd* frame = GetParentFrame(); frame && m_tree)
            frame->SetActiveView(reinterpret_cast<CView*>(m_tree));
        return;
    case VK_RETURN:
        return;
    case VK_DELETE:
        if (IsWritable())
            OnDelete();
        return;
    default:
        CNListView::OnKeyDown(key, repeat, flags);
    }
}

void CFileView::OnUpdateViewDetails(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(GetViewMode() == kModeDetails);
}

void CFileView::OnUpdateViewList(CCmdUI* cmdUI)
{
    cmdUI->SetCheck(GetViewMode() == kModeList);
}

void CFileView::OnSortBy(UINT id)
{
    const int column = SortColumnOf(id);
    if (column >= 0)
        SortByColumn(column);
}

void CFileView::OnUpdateSortBy(CCmdUI* cmdUI)
{
    const int column = SortColumnOf(cmdUI->m_nID);
    if (column < 0)
    {
        cmdUI->ContinueRouting();
        return;
    }
    cmdUI->SetCheck(GetSortColumn() == column);
}

// Printing ---------------------------------------------------------------------------------------------------

void CFileView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // The document's archive, not the shown folder's: printing by command line or DDE runs before any folder
    // has been shown.
    CArchiverDocument* document = GetArchiveDocument();
    CArchiver* archive = document ? document->GetArchiver() : nullptr;
    if (!archive)
        return;
    m_printHandler = std::make_unique<CArchivePrintHandler>();
    m_printHandler->SetArchive(archive);
    m_printHandler->SetTitle(GetArchiveTitle(*archive));
    if (const CListColumnLayout* layout = GetBiView())
    {
        int order[CListColumnLayout::kColumnCount];
        layout->GetColumnOrder(order);
        for (int slot = 0; slot < CListColumnLayout::kColumnCount; ++slot)
            m_printHandler->SetColumn(slot, order[slot], layout->GetColumnWidth(order[slot]));
    }
    else
    {
        for (int slot = 0; slot < kEntryColumnCount; ++slot)
            m_printHandler->SetColumn(slot, slot, slot == kColumnName ? 150 : 70);
    }
    LOGFONTA font{};
    if (GetItemFont()->GetObject(sizeof font, &font))
        m_printHandler->SetFont(&font);
    m_printHandler->BeginPrinting(dc, info);
}

void CFileView::OnPrint(CDC* dc, CPrintInfo* info)
{
    if (m_printHandler)
        m_printHandler->PrintPage(dc, info);
}

void CFileView::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_printHandler.reset();
}
