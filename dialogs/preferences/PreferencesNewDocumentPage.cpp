/*
 * Loads the stored look of new archive windows, shows it in lists and a live sample window, and
 * writes it back on OK. A choice in the detail, sort, face, size or column controls updates the
 * sample at once, while clicks and resizing inside the sample come back through WindowProc and
 * mark the page modified. The sample is optional: without one or its list pane, the controls still
 * work. The face and size members follow each choice, whereas the check box and the plain lists
 * are read only when data is exchanged. OnInitDialog must build the sample before filling the
 * column list, which asks it for hidden columns.
 */
#include "dialogs/preferences/PreferencesNewDocumentPage.h"

#include "dialogs/preferences/PreferencesHost.h"
#include "framework/settings/Configuration.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/strings/listing.h"
#include "resources/strings/newpage.h"
#include "resources/windows/frames_ids.h"
#include "resources/windows/newpage_ids.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{

// The sort commands in the order of the sort list, which is the order of the columns.
constexpr UINT kSortCommands[] = {
    ID_VIEW_SORT_BY_NAME, ID_VIEW_SORT_BY_SIZE, ID_VIEW_SORT_BY_PACKED_SIZE,
    ID_VIEW_SORT_BY_RATIO, ID_VIEW_SORT_BY_TYPE, ID_VIEW_SORT_BY_DATE,
    ID_VIEW_SORT_BY_CRC,  ID_VIEW_SORT_BY_ATTRIBUTES, ID_VIEW_SORT_BY_COMMENT};

// Indexed by column number, so the entries must keep the order of kSortCommands and number
// kColumnCount.
constexpr UINT kColumnNames[] = {IDS_COLUMN_NAME, IDS_COLUMN_SIZE,     IDS_COLUMN_PACKED,
                                 IDS_COLUMN_RATIO, IDS_COLUMN_TYPE,    IDS_COLUMN_MODIFIED,
                                 IDS_COLUMN_CRC,  IDS_COLUMN_ATTRIBUTES, IDS_COLUMN_COMMENT};

// What the frame's edges take beyond the stored window.
constexpr int kFrameRoom = 10;

// Both values are raised to at least zero. A box narrower than kFrameRoom gives a negative page,
// which would turn into a huge one when cast to unsigned.
void SetScrollRange(HWND box, int bar, int page, int maximum)
{
    SCROLLINFO info{sizeof info, SIF_PAGE | SIF_RANGE | SIF_POS, 0, std::max(maximum, 0),
                    static_cast<UINT>(std::max(page, 0)), 0, 0};
    SetScrollInfo(box, bar, &info, TRUE);
}

} // namespace

CPreferencesNewDocumentPage::CPreferencesNewDocumentPage() : CPreferencesPage(IDD_PREFERENCES_NEW) {}

// With a minimum of 1000, a stored 1200 gives 1210 and a stored 995 gives 1005, but a stored 990
// gives just 1000.
int CPreferencesNewDocumentPage::FrameExtent(int stored, int minimum)
{
    if (stored == WindowSize::kDefault)
        return minimum;
    // Added in 64 bits, because a stored extent near the int maximum would overflow; the result is
    // capped on return.
    const std::int64_t wanted = std::int64_t{stored} + kFrameRoom;
    if (wanted <= minimum)
        return minimum;
    return static_cast<int>(std::min<std::int64_t>(wanted, std::numeric_limits<int>::max()));
}

// For example, 12 points is item 3, while 11 points gives -1.
int CPreferencesNewDocumentPage::SizeItem(int points)
{
    const auto* found = std::find(std::begin(kFontSizes), std::end(kFontSizes), points);
    return found == std::end(kFontSizes) ? -1 : static_cast<int>(found - std::begin(kFontSizes));
}

bool CPreferencesNewDocumentPage::OnInitDialog()
{
    m_addOnNew = CConfiguration::GetAddOnNew();
    m_newConfiguration = CConfiguration::GetNewConfiguration();
    m_newDetail = CConfiguration::GetNewDetail();
    m_newViewOptions = CConfiguration::GetNewViewOptions();
    m_fontFace = CConfiguration::GetFontName();
    m_fontSize = CConfiguration::GetFontSize();
    // The lists are filled before the base class initialises the dialog, so that an exchange run
    // there finds the items it has to select.
    FillList(IDC_NEW_DETAIL, IDS_NEW_DETAIL_FIRST, 2);
    FillList(IDC_NEW_CONFIGURATION, IDS_NEW_CONFIGURATION_FIRST, 3);
    FillList(IDC_NEW_VIEW_OPTIONS, IDS_NEW_SORT_FIRST, 9);
    FillList(IDC_NEW_FONT_SIZE, IDS_NEW_SIZE_FIRST, static_cast<int>(std::size(kFontSizes)));
    CPreferencesPage::OnInitDialog();

    CreateSample();
    m_faces.SubclassDlgItem(IDC_NEW_FONT_FACE, this);
    m_sizes.SubclassDlgItem(IDC_NEW_FONT_SIZE, this);
    FillFonts();
    // A stored size outside the list gives -1, which leaves the box without a selection.
    // m_fontSize keeps the stored value until another size is chosen.
    m_sizes.SetCurSel(SizeItem(m_fontSize));
    m_columns.SubclassDlgItem(IDC_NEW_COLUMNS, this);
    m_columns.SetColumnCount(1);
    FillColumns();
    return true;
}

void CPreferencesNewDocumentPage::CreateSample()
{
    const WindowSize stored = CConfiguration::GetWindowSize();
    RECT place{};
    if (const HWND placeholder = ::GetDlgItem(m_hWnd, IDC_NEW_SAMPLE_PLACE))
    {
        ::GetWindowRect(placeholder, &place);
        // The placeholder's rectangle is in screen coordinates, but a child window is placed in
        // its parent's. Passing two points converts both corners.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    }
    if (!m_scroller.CreateEx(WS_EX_CLIENTEDGE, CWnd::RegisterWindowClass(0, LoadCursorA(nullptr, IDC_ARROW),
                                                                       reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1)),
                             "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN,
                             place, this, IDC_NEW_SAMPLE_BOX))
        return;
    const int width = FrameExtent(stored.width, kMinimumFrame.cx);
    const int height = FrameExtent(stored.height, kMinimumFrame.cy);
    // A sample given through SetSample beforehand is kept; the host is asked only when there is
    // none.
    if (!m_sample && GetHost())
        m_sample = GetHost()->CreateNewDocumentSample();
    if (!m_sampleFrame.CreateSample(&m_scroller, RECT{0, 0, width, height}, m_sample.get()))
        return;
    m_scroller.SetChild(&m_sampleFrame);
    // A list pane implies a sample, so m_sample needs no check of its own inside this block.
    if (GetListPane())
    {
        // Dragged to other sizes from these, the sample is the page's change.
        m_sample->SetNotifyWindow(this);
        // Sets the sizes against which SizesChanged later judges a resize, so it comes after the
        // frame has been created at its starting size.
        m_sample->RememberSizes();
    }
    const RECT box = m_scroller.GetClientRect();
    SetScrollRange(m_scroller.m_hWnd, SB_HORZ, box.right - kFrameRoom,
                   width - kFrameRoom + GetSystemMetrics(SM_CYHSCROLL));
    SetScrollRange(m_scroller.m_hWnd, SB_VERT, box.bottom - kFrameRoom,
                   height - kFrameRoom + GetSystemMetrics(SM_CXVSCROLL));
}

void CPreferencesNewDocumentPage::FillFonts()
{
    // Item -1 is the selection field and item 0 the rows of the list. Both are only ever raised to
    // the minimum height, never lowered.
    for (WPARAM item : {static_cast<WPARAM>(-1), WPARAM{0}})
        m_faces.SendMessage(CB_SETITEMHEIGHT, item,
                            std::max<LRESULT>(CFontBox::kMinimumItemHeight, m_faces.SendMessage(CB_GETITEMHEIGHT, item)));
    m_faces.FillFonts();
    int selected = -1;
    for (int item = 0; item < m_faces.GetCount(); ++item)
    {
        if (m_faces.GetLBText(item) == m_fontFace)
        {
            selected = item;
            break;
        }
    }
    // A face that is not installed (the default one on a system without it) is still the one the windows ask
    // for, and the system stands in for it: the box names it rather than the first face of the list.
    if (selected < 0 && !m_fontFace.IsEmpty())
        selected = m_faces.AddString(m_fontFace);
    // With an empty stored face the first font is shown, but m_fontFace stays empty until the user
    // picks one.
    m_faces.SetCurSel(std::max(selected, 0));
}

void CPreferencesNewDocumentPage::FillColumns()
{
    // Without a list pane each column is shown as checked, and the test also keeps m_sample from
    // being used when it is null.
    const bool hasList = GetListPane() != nullptr;
    for (int column = 0; column < kColumnCount; ++column)
    {
        const int item = m_columns.AddString(LoadResourceString(kColumnNames[column]));
        m_columns.SetCheck(item, hasList && m_sample->IsColumnHidden(column) ? 0 : 1);
    }
}

// The face, size and columns are not exchanged here: the change handlers keep the first two in
// members, and the column state is passed to the sample.
void CPreferencesNewDocumentPage::DoDataExchange(CDataExchange* exchange)
{
    DDX_Check(exchange, IDC_NEW_ADD_ON_NEW, m_addOnNew);
    DDX_CBIndex(exchange, IDC_NEW_CONFIGURATION, m_newConfiguration);
    DDX_CBIndex(exchange, IDC_NEW_DETAIL, m_newDetail);
    DDX_CBIndex(exchange, IDC_NEW_VIEW_OPTIONS, m_newViewOptions);
}

bool CPreferencesNewDocumentPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A non-zero lParam means that a control sent the command. The base class is still called
    // afterwards, since it marks the page modified; the window state list has no effect on the
    // sample.
    if (lParam && HIWORD(wParam) == CBN_SELCHANGE)
    {
        switch (LOWORD(wParam))
        {
        case IDC_NEW_DETAIL:
            OnDetailChange();
            break;
        case IDC_NEW_VIEW_OPTIONS:
            OnSortChange();
            break;
        case IDC_NEW_FONT_FACE:
            OnFaceChange();
            break;
        case IDC_NEW_FONT_SIZE:
            OnSizeChange();
            break;
        default:
            break;
        }
    }
    return CPreferencesPage::OnCommand(wParam, lParam);
}

bool CPreferencesNewDocumentPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_NEW_COLUMNS && header->code == kCheckListNotifyChanged)
    {
        OnColumnsChange();
        // The check list reports by WM_NOTIFY, which the base class's OnCommand does not see, so
        // the page is marked here.
        SetModified();
    }
    return CPreferencesPage::OnNotify(wParam, lParam, result);
}

// The message numbers come from the sample at run time, so they are compared here rather than
// listed as constants.
LRESULT CPreferencesNewDocumentPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The messages are the sample's own, and only a sample sends them.
    if (!m_sample)
        return CPreferencesPage::WindowProc(message, wParam, lParam);
    // A caption of the sample was clicked: the sort list follows the sample.
    if (message == m_sample->GetColumnClickMessage())
    {
        if (wParam < std::size(kSortCommands))
        {
            // CB_SETCURSEL sends no CBN_SELCHANGE to the parent. The sort is therefore not sent
            // back to the sample, and the page has to be marked modified explicitly.
            SendDlgItemMessageA(m_hWnd, IDC_NEW_VIEW_OPTIONS, CB_SETCURSEL, wParam, 0);
            SetModified();
        }
        return 0;
    }
    // The sample was made larger or smaller, or its split moved: OK keeps its sizes for new archive windows.
    if (message == m_sample->GetPaneResizedMessage())
    {
        const CWnd* pane = GetListPane();
        if (pane && pane->m_hWnd && m_sample->SizesChanged())
            SetModified();
        return 0;
    }
    return CPreferencesPage::WindowProc(message, wParam, lParam);
}

void CPreferencesNewDocumentPage::SendToSample(UINT command)
{
    // The pane may exist as an object before or after its window does, so the handle is checked
    // too.
    if (CWnd* pane = GetListPane(); pane && pane->m_hWnd)
        pane->SendMessage(WM_COMMAND, command);
}

void CPreferencesNewDocumentPage::OnDetailChange()
{
    const int item = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_NEW_DETAIL, CB_GETCURSEL, 0, 0));
    // With nothing selected the item is -1, and the sample keeps its view.
    if (item == 0 || item == 1)
        SendToSample(item == 0 ? ID_VIEW_LIST : ID_VIEW_DETAILS);
}

void CPreferencesNewDocumentPage::OnSortChange()
{
    const int item = static_cast<int>(SendDlgItemMessageA(m_hWnd, IDC_NEW_VIEW_OPTIONS, CB_GETCURSEL, 0, 0));
    // Item 2, for instance, sends ID_VIEW_SORT_BY_PACKED_SIZE.
    if (item >= 0 && item < static_cast<int>(std::size(kSortCommands)))
        SendToSample(kSortCommands[item]);
}

void CPreferencesNewDocumentPage::OnFaceChange()
{
    const int item = m_faces.GetCurSel();
    if (item < 0)
        return;
    m_fontFace = m_faces.GetLBText(item);
    ApplyFont();
}

void CPreferencesNewDocumentPage::OnSizeChange()
{
    const int item = m_sizes.GetCurSel();
    if (item < 0 || item >= static_cast<int>(std::size(kFontSizes)))
        return;
    m_fontSize = kFontSizes[item];
    ApplyFont();
}

void CPreferencesNewDocumentPage::OnColumnsChange()
{
    if (!GetListPane())
        return;
    // The row index serves as the column number, which holds because FillColumns adds the rows in
    // column order.
    for (int column = 0; column < kColumnCount; ++column)
        m_sample->ShowColumn(column, m_columns.GetCheck(column) != 0);
}

void CPreferencesNewDocumentPage::ApplyFont()
{
    LOGFONTA description{};
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
    // terminated even when it is cut.
    std::strncpy(description.lfFaceName, m_fontFace, LF_FACESIZE - 1);
    const HDC screen = GetDC(nullptr);
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 8 points is 8 * 96 / 72, rounded to 11, so the height is -11.
    description.lfHeight = -MulDiv(m_fontSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    CFont font;
    // When the font cannot be created, the sample keeps the one it has.
    if (!font.CreateFontIndirect(description))
        return;
    // The sample is switched to the new font before the previous one is deleted, because it may
    // still be drawing with the old handle. Detach then hands the new handle to the member, so
    // that the local object does not delete it on return.
    if (m_sample)
        m_sample->SetViewFont(&font);
    m_sampleFont.DeleteObject();
    m_sampleFont.Attach(font.Detach());
}

void CPreferencesNewDocumentPage::OnOK()
{
    // A failed exchange returns before any setting is written, and the base class's OnOK is not
    // reached.
    if (m_hWnd && !UpdateData(true))
        return;
    CConfiguration::SetAddOnNew(m_addOnNew);
    CConfiguration::SetNewConfiguration(m_newConfiguration);
    CConfiguration::SetNewDetail(m_newDetail);
    CConfiguration::SetNewViewOptions(m_newViewOptions);
    CConfiguration::SetFontName(m_fontFace);
    CConfiguration::SetFontSize(m_fontSize);
    if (m_sample)
        m_sample->SaveLayout();
    CPreferencesPage::OnOK();
}
