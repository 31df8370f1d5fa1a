/*
 * Lets the user pick a folder from a tree of the shell's namespace or type its path. OnInitDialog
 * lists the desktop's children, and OnItemExpanding lists a branch when it is first opened. Each
 * tree item owns an ItemRecord with its parent folder's interface and its ID lists, made in
 * InsertItem and freed in OnDeleteItem. Selecting an item writes its path to the edit, whose text
 * decides whether OK is enabled and becomes the result in OnOK. SelectPath goes the other way,
 * from a path down to its item, and relies on m_desktop having been obtained in OnInitDialog.
 */
#include "ui/folders/BrowseFolder.h"

#include "resources/strings/controls.h"
#include "resources/windows/folders_ids.h"
#include "ui/folders/BrowseNewFolder.h"
#include "ui/folders/ItemIdList.h"

#include <shellapi.h>

#include <commctrl.h>
#include <vector>

// The tree sends either the ANSI or the wide form of a notification, depending on the format
// agreed with its parent, so both are mapped to one handler. The handlers read only item handles
// and lParam, which lie at the same place in both structures.
IMPLEMENT_DYNAMIC(CBrowseFolder, CDialog)

BEGIN_MESSAGE_MAP(CBrowseFolder, CDialog)
ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_BROWSE_TREE, OnItemExpanding)
ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_BROWSE_TREE, OnItemExpanding)
ON_NOTIFY(TVN_SELCHANGEDA, IDC_BROWSE_TREE, OnSelectionChanged)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_BROWSE_TREE, OnSelectionChanged)
ON_NOTIFY(TVN_DELETEITEMA, IDC_BROWSE_TREE, OnDeleteItem)
ON_NOTIFY(TVN_DELETEITEMW, IDC_BROWSE_TREE, OnDeleteItem)
ON_EN_CHANGE(IDC_BROWSE_PATH, OnPathChanged)
ON_BN_CLICKED(IDC_BROWSE_NEW, OnNewFolder)
END_MESSAGE_MAP()

namespace
{

// What makes an object a branch of the tree: a folder of the file system or one that holds such folders.
constexpr ULONG kWantedAttributes = SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR | SFGAO_FOLDER | SFGAO_HASSUBFOLDER;

// The allocator is the shared one from GetShellMalloc, so it is not released here.
void FreeShellMemory(void* block)
{
    if (block)
        if (IMalloc* malloc = GetShellMalloc())
            malloc->Free(block);
}

int CALLBACK CompareByShellOrder(LPARAM first, LPARAM second, LPARAM folder)
{
    // ItemRecord is private to the class and cannot be named here. This copy must keep the same
    // fields in the same order.
    struct Record
    {
        IShellFolder* parent;
        LPITEMIDLIST relative;
        LPITEMIDLIST absolute;
    };
    const auto* one = reinterpret_cast<const Record*>(first);
    const auto* other = reinterpret_cast<const Record*>(second);
    if (!one || !other)
        return 0;
    const HRESULT order = reinterpret_cast<IShellFolder*>(folder)->CompareIDs(0, one->relative, other->relative);
    // CompareIDs puts a signed 16-bit order in the low word of its result. Without the cast to
    // short, 0xFFFF would count as 65535 instead of -1 and the order would be wrong.
    return static_cast<short>(HRESULT_CODE(order));
}

// Gives the names that SelectPath parses one after another: "C:\Temp\New" becomes "C:\", "Temp"
// and "New". Empty parts are dropped, so a trailing backslash adds nothing.
std::vector<std::wstring> SplitPath(const CString& path)
{
    // A length of -1 makes the count include the terminator: "C:\" gives 4, and the string is made
    // 3 long. The second call writes all 4, the last one onto the string's own end null.
    const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), length);
    std::vector<std::wstring> parts;
    size_t start = 0;
    // start may equal the size, after a trailing backslash or for an empty path. substr then gives
    // an empty part and the loop ends at the npos test.
    while (start <= wide.size())
    {
        const size_t end = wide.find(L'\\', start);
        std::wstring part = wide.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
        // A drive is parsed with its root.
        if (parts.empty() && part.size() == 2 && part[1] == L':')
            part += L'\\';
        if (!part.empty())
            parts.push_back(part);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

CBrowseFolder::CBrowseFolder(const char* initialFolder, CWnd* parent)
    : CDialog(IDD_BROWSE_FOLDER, parent), m_path(initialFolder)
{
    // The default prompt is loaded at construction, so SetPrompt has to be called between
    // construction and showing the dialog.
    m_prompt.LoadString(IDS_SELECT_FOLDER);
}

CBrowseFolder::~CBrowseFolder()
{
    // Only the dialog's own reference is dropped here. The records hold references of their own.
    if (m_desktop)
        m_desktop->Release();
}

CBrowseFolder::ItemRecord* CBrowseFolder::RecordOf(HTREEITEM item) const
{
    TVITEMA data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!item || !::SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data)))
        return nullptr;
    return reinterpret_cast<ItemRecord*>(data.lParam);
}

bool CBrowseFolder::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemTextA(m_hWnd, IDC_BROWSE_PROMPT, m_prompt);
    SHFILEINFOA info{};
    // The handle is the system's shared small-icon list, not one of the dialog's own, so it is
    // never destroyed here. The indexes that InsertItem gets from GetSystemIconIndexes refer to
    // this list.
    const auto images = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    ::SendMessageA(Tree(), TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
    ::SendMessageA(Tree(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    if (!m_desktop && FAILED(SHGetDesktopFolder(&m_desktop)))
        m_desktop = nullptr;
    if (m_desktop)
    {
        // The desktop is the root of the namespace, so its children have no parent list and their
        // absolute lists equal their relative ones.
        FillChildren(TVI_ROOT, m_desktop, nullptr);
        SortChildren(TVI_ROOT, m_desktop);
    }
    const CString initial = m_path;
    if (initial.IsEmpty())
    {
        const auto first = reinterpret_cast<HTREEITEM>(
            ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
        if (first)
        {
            ::SendMessageA(Tree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
            // The expansion just before this has already run OnItemExpanding, so the children
            // exist by now. An item without any is selected itself.
            const auto child = reinterpret_cast<HTREEITEM>(
                ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(first)));
            ::SendMessageA(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child ? child : first));
        }
    }
    else
    {
        SelectPath(initial, false);
        // SelectPath returns before writing the edit when there is no desktop folder, so the text
        // is set here too.
        SetDlgItemTextA(m_hWnd, IDC_BROWSE_PATH, initial);
    }
    OnPathChanged();
    return true;
}

// The record takes its own reference to the folder and its own copies of the ID lists, so the
// caller may release and free what it passed in.
HTREEITEM CBrowseFolder::InsertItem(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST parentAbsolute,
                                    LPCITEMIDLIST relative, ULONG attributes)
{
    std::string name;
    if (!GetShellDisplayName(folder, relative, SHGDN_NORMAL, name))
        return nullptr;
    if (name.size() > 256)
        name.resize(256);
    // The block comes from the shell's allocator because OnDeleteItem gives it back there.
    auto* record = static_cast<ItemRecord*>(AllocShellMemory(sizeof(ItemRecord)));
    if (!record)
        return nullptr;
    record->parent = folder;
    folder->AddRef();
    record->relative = CopyItemIdListDeep(relative);
    record->absolute = ConcatItemIdLists(parentAbsolute, relative);
    int normal = 0;
    int open = 0;
    GetSystemIconIndexes(record->absolute, normal, open);

    TVINSERTSTRUCTA insert{};
    insert.hParent = parentItem;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = name.data();
    insert.item.iImage = normal;
    insert.item.iSelectedImage = open;
    // This flag alone makes the tree show an expand button while the item has no children yet.
    // Opening it then triggers OnItemExpanding, which lists them.
    insert.item.cChildren = (attributes & SFGAO_HASSUBFOLDER) ? 1 : 0;
    // From here the tree item carries the record, and its TVN_DELETEITEM is where the record is
    // freed.
    insert.item.lParam = reinterpret_cast<LPARAM>(record);
    return reinterpret_cast<HTREEITEM>(::SendMessageA(Tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void CBrowseFolder::FillChildren(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST parentAbsolute)
{
    IEnumIDList* items = nullptr;
    // Non-folders are enumerated as well, so the attribute test below is what keeps plain files
    // out. S_FALSE, the answer for an empty folder, also ends here.
    if (folder->EnumObjects(m_hWnd, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items) != S_OK || !items)
        return;
    LPITEMIDLIST item = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &item, &fetched) == S_OK && fetched == 1)
    {
        // GetAttributesOf takes the wanted bits and leaves those that apply, so the mask has to be
        // set afresh for each item.
        ULONG attributes = kWantedAttributes;
        LPCITEMIDLIST one = item;
        if (SUCCEEDED(folder->GetAttributesOf(1, &one, &attributes)) &&
            (attributes & (SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR)) && (attributes & SFGAO_FOLDER))
            InsertItem(parentItem, folder, parentAbsolute, item, attributes);
        // The enumerator hands over ownership of each ID list, and InsertItem has made its own
        // copies.
        FreeShellMemory(item);
    }
    items->Release();
}

// Sorts one level only. The folder must be the parent of those items, because their relative IDs
// mean something only to it.
void CBrowseFolder::SortChildren(HTREEITEM parentItem, IShellFolder* folder)
{
    TVSORTCB sort{};
    sort.hParent = parentItem;
    sort.lpfnCompare = &CompareByShellOrder;
    sort.lParam = reinterpret_cast<LPARAM>(folder);
    ::SendMessageA(Tree(), TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort));
}

void CBrowseFolder::OnItemExpanding(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* notification = reinterpret_cast<const NMTREEVIEWA*>(header);
    const HTREEITEM item = notification->itemNew.hItem;
    TVITEMA state{};
    state.mask = TVIF_STATE;
    state.hItem = item;
    state.stateMask = TVIS_EXPANDEDONCE;
    ::SendMessageA(Tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&state));
    // The tree sets this state once an item has been expanded, so closing and reopening a branch
    // does not list it a second time.
    if (state.state & TVIS_EXPANDEDONCE)
        return;
    ItemRecord* record = RecordOf(item);
    // An item may already have children, for example one that SelectPath inserted. Listing the
    // folder again would show them twice.
    if (!record || ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)))
        return;
    IShellFolder* folder = nullptr;
    if (FAILED(record->parent->BindToObject(record->relative, nullptr, IID_IShellFolder,
                                            reinterpret_cast<void**>(&folder))) ||
        !folder)
        return;
    FillChildren(item, folder, record->absolute);
    SortChildren(item, folder);
    // The records made by FillChildren keep the folder alive with their own references.
    folder->Release();
}

void CBrowseFolder::OnSelectionChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* notification = reinterpret_cast<const NMTREEVIEWA*>(header);
    const ItemRecord* record = reinterpret_cast<const ItemRecord*>(notification->itemNew.lParam);
    char path[MAX_PATH] = {};
    // An item with no place in the file system has no path. The edit then keeps the text it had.
    if (record && SHGetPathFromIDListA(record->absolute, path))
        SetDlgItemTextA(m_hWnd, IDC_BROWSE_PATH, path);
    OnPathChanged();
}

// Runs for each item the tree drops, including the clearing in OnInitDialog and the destruction of
// the control. The record's members must go before the block that holds them.
void CBrowseFolder::OnDeleteItem(NMHDR* header, LRESULT* result)
{
    *result = 0;
    const auto* notification = reinterpret_cast<const NMTREEVIEWA*>(header);
    auto* record = reinterpret_cast<ItemRecord*>(notification->itemOld.lParam);
    if (!record)
        return;
    record->parent->Release();
    FreeShellMemory(record->relative);
    FreeShellMemory(record->absolute);
    FreeShellMemory(record);
}

// Only empty text disables OK. Whether the path exists is not tested.
void CBrowseFolder::OnPathChanged()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), GetWindowTextLengthA(::GetDlgItem(m_hWnd, IDC_BROWSE_PATH)) > 0);
}

HTREEITEM CBrowseFolder::FindChild(HTREEITEM parentItem, IShellFolder* folder, LPCITEMIDLIST id) const
{
    // TVI_ROOT is a marker and not a real item, so its first child has to be asked for with
    // TVGN_ROOT and a null item.
    for (auto child = reinterpret_cast<HTREEITEM>(
             ::SendMessageA(Tree(), TVM_GETNEXTITEM, parentItem == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD,
                            reinterpret_cast<LPARAM>(parentItem == TVI_ROOT ? nullptr : parentItem)));
         child; child = reinterpret_cast<HTREEITEM>(
                    ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child))))
    {
        const ItemRecord* record = RecordOf(child);
        // The folder does the comparing because two IDs for the same object need not be equal byte
        // for byte.
        if (record && HRESULT_CODE(folder->CompareIDs(0, record->relative, id)) == 0)
            return child;
    }
    return nullptr;
}

// Walks down one ID at a time, keeping the folder, its absolute list and its tree item in step.
// When a part cannot be found the walk stops, and the deepest item reached is still selected and
// returned: for "C:\Temp\Missing" that is Temp. The returned item can therefore be an ancestor of
// the folder asked for.
HTREEITEM CBrowseFolder::SelectPath(const CString& path, bool insert)
{
    if (!m_desktop)
        return nullptr;
    IShellFolder* folder = m_desktop;
    // The extra reference lets the loop release every folder it leaves in the same way, without
    // giving up the one m_desktop holds.
    folder->AddRef();
    LPITEMIDLIST absolute = nullptr;
    HTREEITEM item = TVI_ROOT;
    HTREEITEM deepest = nullptr;
    bool lost = false;
    for (std::wstring& part : SplitPath(path))
    {
        LPITEMIDLIST parsed = nullptr;
        ULONG eaten = 0;
        if (FAILED(folder->ParseDisplayName(m_hWnd, nullptr, part.data(), &eaten, &parsed, nullptr)) || !parsed)
            break;
        // One part can parse to several levels. The desktop turns "C:\" into the computer's ID
        // followed by the drive's, and each has its own tree item.
        for (LPCITEMIDLIST id = parsed; id->mkid.cb && !lost; id = NextItemId(id))
        {
            LPITEMIDLIST one = CopyFirstItemId(id);
            // Expanding makes OnItemExpanding list the children, which FindChild needs to have in
            // the tree.
            if (item != TVI_ROOT)
                ::SendMessageA(Tree(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
            HTREEITEM child = FindChild(item, folder, one);
            if (!child && insert)
            {
                ULONG attributes = kWantedAttributes;
                LPCITEMIDLIST constOne = one;
                folder->GetAttributesOf(1, &constOne, &attributes);
                child = InsertItem(item, folder, absolute, one, attributes);
            }
            IShellFolder* next = nullptr;
            if (!child || FAILED(folder->BindToObject(one, nullptr, IID_IShellFolder,
                                                      reinterpret_cast<void**>(&next))) || !next)
                lost = true;
            else
            {
                // The longer list is a new block built from the old one, so the old one can be
                // freed only afterwards.
                LPITEMIDLIST longer = ConcatItemIdLists(absolute, one);
                FreeShellMemory(absolute);
                absolute = longer;
                folder->Release();
                folder = next;
                item = child;
                deepest = child;
            }
            FreeShellMemory(one);
        }
        FreeShellMemory(parsed);
        if (lost)
            break;
    }
    folder->Release();
    FreeShellMemory(absolute);
    if (deepest)
    {
        ::SendMessageA(Tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(deepest));
        ::SendMessageA(Tree(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(deepest));
    }
    // Selecting the item made OnSelectionChanged write that item's path, so the path asked for is
    // put back last.
    SetDlgItemTextA(m_hWnd, IDC_BROWSE_PATH, path);
    return deepest;
}

void CBrowseFolder::OnNewFolder()
{
    CBrowseNewFolder create(this);
    // The new folder is relative to the text in the edit, which may have been typed and differ
    // from the tree's selection.
    create.SetCurrentFolder(GetDlgItem(IDC_BROWSE_PATH)->GetWindowText());
    if (create.DoModal() != IDOK)
        return;
    // A branch that was already listed is not read again, so the new folder has to be inserted.
    SelectPath(create.GetPath(), true);
    SetDlgItemTextA(m_hWnd, IDC_BROWSE_PATH, create.GetPath());
}

void CBrowseFolder::OnOK()
{
    // The text must be read while the dialog's controls still exist. Apart from the constructor
    // this is the only place that sets m_path, so cancelling leaves the initial folder in it.
    m_path = GetDlgItem(IDC_BROWSE_PATH)->GetWindowText();
    EndDialog(IDOK);
}
