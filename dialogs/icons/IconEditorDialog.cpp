/*
 * Runs the icon editor window around one pair of memory DCs, a colour image and a mask, which the
 * tools draw into and both views paint from. OnInitDialog copies the source icon, builds the DCs,
 * attaches the views, makes a tool and then loads a size, and the later steps rely on the earlier
 * ones. After a change to the pixels, the redraw methods refresh the views and work out again
 * which moves are allowed. The source icon is not written to before OnOK, so leaving in another
 * way keeps it as it was.
 */
#include "dialogs/icons/IconEditorDialog.h"

#include "platform/Messages.h"
#include "resources/strings/iconeditor.h"
#include "resources/windows/iconeditor_ids.h"
#include "ui/drawing/DibUtilities.h"
#include "ui/icons/TessaryIcon.h"

#include <algorithm>

namespace
{

constexpr COLORREF kBlack = RGB(0, 0, 0);

// The text doubles as the key by which FillSizes recognises a size already listed, so two
// different sizes must not get the same name.
CString SizeName(SIZE size)
{
    CString text;
    if (size.cx == 16 && size.cy == 16)
        text.LoadString(IDS_ICON_SIZE_SMALL);
    else if (size.cx == 32 && size.cy == 32)
        text.LoadString(IDS_ICON_SIZE_LARGE);
    else
        text = FormatResourceString(IDS_ICON_SIZE_OTHER, std::to_string(size.cx).c_str(),
                                    std::to_string(size.cy).c_str());
    return text;
}

// Black colour and white (transparent) mask over a rectangle of the picture.
void ClearArea(HDC colorDC, HDC maskDC, int left, int top, int right, int bottom)
{
    ::PatBlt(colorDC, left, top, right - left, bottom - top, BLACKNESS);
    ::PatBlt(maskDC, left, top, right - left, bottom - top, WHITENESS);
}

} // namespace

BEGIN_MESSAGE_MAP(CIconEditorDialog, CDialog)
ON_BN_CLICKED(IDC_EDITOR_MOVE_UP, OnMoveUp)
ON_BN_CLICKED(IDC_EDITOR_MOVE_DOWN, OnMoveDown)
ON_BN_CLICKED(IDC_EDITOR_MOVE_LEFT, OnMoveLeft)
ON_BN_CLICKED(IDC_EDITOR_MOVE_RIGHT, OnMoveRight)
ON_BN_CLICKED(IDC_EDITOR_CLEAR, OnClear)
ON_BN_CLICKED(ID_EDITOR_PENCIL, OnPencil)
ON_BN_CLICKED(ID_EDITOR_PAINT_BUCKET, OnPaintBucket)
ON_CBN_SELCHANGE(IDC_EDITOR_SIZE, OnSizeChange)
END_MESSAGE_MAP()

CIconEditorDialog::CIconEditorDialog(CIcon* icon, CWnd* parent)
    : CDialog(IDD_ICON_EDITOR, parent), m_source(icon)
{
}

CIconEditorDialog::~CIconEditorDialog()
{
    // The tool holds the two DC handles, so it goes before they do.
    m_tool.reset();
    // The bitmaps are members and are destroyed after this body. GDI does not delete a bitmap that
    // is still selected into a DC, so the old objects are selected back first. A dialog that was
    // never opened has null DCs and skips both blocks.
    if (m_colorDC)
    {
        ::SelectObject(m_colorDC, m_oldColor);
        ::DeleteDC(m_colorDC);
    }
    if (m_maskDC)
    {
        ::SelectObject(m_maskDC, m_oldMask);
        ::DeleteDC(m_maskDC);
    }
}

CRefPtr<CIcon> CIconEditorDialog::GetEditedIcon() const
{
    // There is nothing to hand out until OnInitDialog has run, since the copy is made there.
    return CRefPtr<CIcon>(m_edited.Get());
}

// The new tool starts with the colour selected in the palette, so changing tools keeps the user's
// colour. Its picture size is still the default; SetTool supplies the real one.
template <class Tool>
std::unique_ptr<CIconEditorTool> CIconEditorDialog::MakeTool()
{
    COLORREF color = kBlack;
    bool transparent = false;
    m_palette.GetCurrentColor(color, transparent);
    return std::make_unique<Tool>(this, m_colorDC, m_maskDC, color, transparent);
}

bool CIconEditorDialog::OnInitDialog()
{
    m_edited = MakeRef<CTessaryIcon>();
    if (m_source)
        m_edited->CopyFrom(m_source.Get(), true);

    // Room for the whole of the largest size, so that what lies beyond the part edited is stored back too.
    m_bitmapSize = kMaxSize;
    // The bitmaps are square and fit the largest side of any entry: sizes 16, 32 and 48 give 48 x
    // 48, while an icon with just 16 x 16 stays at 32 x 32.
    const std::unique_ptr<CIconSizeIterator> entries(m_edited->CreateSizeIterator());
    while (entries && entries->Next())
        m_bitmapSize = std::max(
            {m_bitmapSize, static_cast<int>(entries->GetSize().cx), static_cast<int>(entries->GetSize().cy)});
    CreateDIBSectionBitmap(m_color, m_bitmapSize, m_bitmapSize, 4);
    m_mask.CreateBitmap(m_bitmapSize, m_bitmapSize, 1, 1, nullptr);
    m_colorDC = ::CreateCompatibleDC(nullptr);
    m_maskDC = ::CreateCompatibleDC(nullptr);
    // The objects that were selected before are kept for the destructor, which needs them to free
    // the bitmaps from the DCs.
    m_oldColor = ::SelectObject(m_colorDC, m_color.GetSafeHandle());
    m_oldMask = ::SelectObject(m_maskDC, m_mask.GetSafeHandle());
    ClearArea(m_colorDC, m_maskDC, 0, 0, m_bitmapSize, m_bitmapSize);
    CDialog::OnInitDialog();

    // The views are handed the DC handles by value, so the DCs must exist by now. Attaching also
    // records the area in which LoadImageSize later centres the views.
    m_fatBits.Attach(this, IDC_EDITOR_FAT_BITS, m_colorDC, m_maskDC);
    m_preview.Attach(this, IDC_EDITOR_PREVIEW, m_colorDC, m_maskDC);
    m_palette.Attach(this, IDC_EDITOR_PALETTE);
    ::CheckRadioButton(m_hWnd, ID_EDITOR_PENCIL, ID_EDITOR_PAINT_BUCKET, ID_EDITOR_PENCIL);

    FillSizes();
    // LoadImageSize calls m_tool without a check, so a tool has to be in place before the first
    // load.
    SetTool(MakeTool<CPencilTool>());
    const HWND sizes = ::GetDlgItem(m_hWnd, IDC_EDITOR_SIZE);
    const auto selected = SendMessageA(sizes, CB_GETCURSEL, 0, 0);
    if (selected != CB_ERR)
    {
        const auto data = static_cast<DWORD>(SendMessageA(sizes, CB_GETITEMDATA, selected, 0));
        // Nothing is stored first here: the bitmaps are still blank, and storing them would
        // overwrite the 16 x 16 entry, the initial m_entrySize, with an empty picture.
        LoadImageSize(LOWORD(data), HIWORD(data), false);
    }
    else
        LoadImageSize(16, 16, false);
    return true;
}

// Each item's data is its size, width in the low word.
void CIconEditorDialog::FillSizes()
{
    const HWND sizes = ::GetDlgItem(m_hWnd, IDC_EDITOR_SIZE);
    // Without a source icon the list stays empty, and OnInitDialog falls back to 16 x 16.
    const std::unique_ptr<CIconSizeIterator> iterator(m_source ? m_source->CreateSizeIterator() : nullptr);
    while (iterator && iterator->Next())
    {
        const SIZE size = iterator->GetSize();
        const CString name = SizeName(size);
        // An icon may hold the same size more than once, for example at several colour depths; it
        // is listed a single time.
        if (SendMessageA(sizes, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                         reinterpret_cast<LPARAM>(name.GetString())) != CB_ERR)
            continue;
        // The data is set at the index the list returns, which is right even if the list sorts its
        // items. A size of 48 x 32 is stored as 0x00200030.
        const auto index = SendMessageA(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.GetString()));
        SendMessageA(sizes, CB_SETITEMDATA, index, MAKELONG(size.cx, size.cy));
    }
    const int count = static_cast<int>(SendMessageA(sizes, CB_GETCOUNT, 0, 0));
    // 16 x 16 is preferred, then the first item; -1 leaves an empty list without a selection.
    int chosen = count > 0 ? 0 : -1;
    for (int index = 0; index < count; ++index)
        if (SendMessageA(sizes, CB_GETITEMDATA, index, 0) == MAKELONG(16, 16))
            chosen = index;
    SendMessageA(sizes, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

void CIconEditorDialog::SetTool(std::unique_ptr<CIconEditorTool> tool)
{
    // This destroys the previous tool, so both views must be given the new pointer before they
    // handle another mouse message.
    m_tool = std::move(tool);
    m_tool->SetSize(m_width, m_height);
    m_fatBits.SetTool(m_tool.get());
    m_preview.SetTool(m_tool.get());
}

void CIconEditorDialog::StoreCurrentImage()
{
    // The whole entry is stored, not just the part edited: for a 48 x 48 entry all 48 x 48 pixels
    // go back, including those beyond the 32 x 32 shown.
    m_edited->StoreImage(m_colorDC, m_maskDC, m_entrySize.cx, m_entrySize.cy, 8);
}

// A larger size is listed, but only its top-left 32 x 32 pixels are edited.
void CIconEditorDialog::LoadImageSize(int width, int height, bool storeFirst)
{
    // This must come before m_entrySize changes, because StoreCurrentImage uses it to decide which
    // entry receives the pixels.
    if (storeFirst)
        StoreCurrentImage();
    m_entrySize = {width, height};
    // A 48 x 48 entry gives a picture of 32 x 32, while m_entrySize keeps 48 x 48 for drawing and
    // storing.
    m_width = std::clamp(width, 1, kMaxSize);
    m_height = std::clamp(height, 1, kMaxSize);
    m_tool->SetSize(m_width, m_height);
    CDC color;
    CDC mask;
    color.Attach(m_colorDC);
    mask.Attach(m_maskDC);
    // Clears the whole bitmap, not just the new picture, so that nothing of a larger size loaded
    // before remains around a smaller one.
    ClearArea(m_colorDC, m_maskDC, 0, 0, m_bitmapSize, m_bitmapSize);
    m_edited->Draw(&color, 0, 0, width, height, CIcon::kDrawImage);
    m_edited->Draw(&mask, 0, 0, width, height, CIcon::kDrawMask);
    // The wrappers were only borrowed for drawing. Detaching leaves the DCs with the dialog, which
    // goes on using them and deletes them in its destructor.
    color.Detach();
    mask.Detach();
    m_fatBits.SetPictureSize(m_width, m_height);
    m_preview.SetPictureSize(m_width, m_height);
    UpdateMoveButtons();
}

void CIconEditorDialog::OnSizeChange()
{
    const HWND sizes = ::GetDlgItem(m_hWnd, IDC_EDITOR_SIZE);
    const auto selected = SendMessageA(sizes, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR)
        return;
    const auto data = static_cast<DWORD>(SendMessageA(sizes, CB_GETITEMDATA, selected, 0));
    LoadImageSize(LOWORD(data), HIWORD(data), true);
}

// A move never pushes an opaque pixel out of the picture: each way is open only while the line it would
// push out is wholly transparent.
void CIconEditorDialog::UpdateMoveButtons()
{
    // A set mask bit reads as white and a clear one as black, so a value of 0 is an opaque pixel
    // and settles the answer at once.
    auto transparentLine = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if ((::GetPixel(m_maskDC, x, y) & 0xFFFFFF) == 0)
                    return false;
        return true;
    };
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_MOVE_UP), transparentLine(0, 0, m_width, 1));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_MOVE_DOWN),
                   transparentLine(0, m_height - 1, m_width, m_height));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_MOVE_LEFT), transparentLine(0, 0, 1, m_height));
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_EDITOR_MOVE_RIGHT),
                   transparentLine(m_width - 1, 0, m_width, m_height));
}

// Shifts the picture by one pixel along one axis; exactly one of dx and dy is expected to be 1 or
// -1. Moving a 16 x 16 picture up (dy = -1) copies rows 1 to 15 onto rows 0 to 14.
void CIconEditorDialog::Move(int dx, int dy)
{
    const int sourceX = std::max(0, -dx);
    const int sourceY = std::max(0, -dy);
    const int targetX = std::max(0, dx);
    const int targetY = std::max(0, dy);
    const int cx = m_width - (dx != 0 ? 1 : 0);
    const int cy = m_height - (dy != 0 ? 1 : 0);
    ::BitBlt(m_colorDC, targetX, targetY, cx, cy, m_colorDC, sourceX, sourceY, SRCCOPY);
    ::BitBlt(m_maskDC, targetX, targetY, cx, cy, m_maskDC, sourceX, sourceY, SRCCOPY);
    // The copy leaves the line at the trailing edge in place, where it would show twice, so it is
    // made transparent: row 15 after that move up.
    if (dy < 0)
        ClearArea(m_colorDC, m_maskDC, 0, m_height - 1, m_width, m_height);
    else if (dy > 0)
        ClearArea(m_colorDC, m_maskDC, 0, 0, m_width, 1);
    else if (dx < 0)
        ClearArea(m_colorDC, m_maskDC, m_width - 1, 0, m_width, m_height);
    else
        ClearArea(m_colorDC, m_maskDC, 0, 0, 1, m_height);
    RedrawAll();
}

void CIconEditorDialog::OnClear()
{
    // For an entry larger than the picture, the pixels beyond the edited part are kept.
    ClearArea(m_colorDC, m_maskDC, 0, 0, m_width, m_height);
    RedrawAll();
}

void CIconEditorDialog::OnPencil()
{
    ::CheckRadioButton(m_hWnd, ID_EDITOR_PENCIL, ID_EDITOR_PAINT_BUCKET, ID_EDITOR_PENCIL);
    SetTool(MakeTool<CPencilTool>());
}

void CIconEditorDialog::OnPaintBucket()
{
    ::CheckRadioButton(m_hWnd, ID_EDITOR_PENCIL, ID_EDITOR_PAINT_BUCKET, ID_EDITOR_PAINT_BUCKET);
    SetTool(MakeTool<CPaintBucketTool>());
}

void CIconEditorDialog::RedrawAll()
{
    m_fatBits.RedrawAll();
    m_preview.RedrawAll();
    UpdateMoveButtons();
}

void CIconEditorDialog::RedrawPixel(int x, int y)
{
    m_fatBits.RedrawPixel(x, y);
    m_preview.RedrawPixel(x, y);
    // One pixel on the border can open or close a direction, so the buttons are checked after
    // single pixels too.
    UpdateMoveButtons();
}

void CIconEditorDialog::SetToolColor(COLORREF color, bool transparent)
{
    // The palette is attached before the first tool is made, hence the check.
    if (m_tool)
        m_tool->SetColor(color, transparent);
}

void CIconEditorDialog::OnOK()
{
    // The size on screen has not been stored since it was loaded, so it must reach the copy before
    // the copy is written to the source.
    StoreCurrentImage();
    if (!m_keepOriginal && m_source)
        m_source->CopyImages(m_edited.Get());
    EndDialog(IDOK);
}
