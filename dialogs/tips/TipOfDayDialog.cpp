#include "dialogs/tips/TipOfDayDialog.h"

#include "dialogs/common/DialogHelpers.h"
#include "framework/registry/Registry.h"
#include "platform/window/win32/DataExchange.h"
#include "resources/icon_ids.h"
#include "resources/strings/operations.h"
#include "resources/windows/operations_ids.h"

namespace
{

constexpr const char* kShowTips = "ShowTips";
constexpr const char* kCurrentTip = "CurrentTip";
constexpr COLORREF kGray = RGB(132, 130, 132);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kBandWidth = 53;
constexpr int kRuleY = 49;

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    SetBkColor(dc, color);
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

HFONT MakeFont(UINT faceId, int height, int weight)
{
    LOGFONTA font{};
    font.lfHeight = -height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    const CString face = LoadResourceString(faceId);
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

void DrawTextIn(HDC dc, const CString& text, RECT rect, HFONT font, UINT flags)
{
    const HGDIOBJ old = SelectObject(dc, font);
    DrawTextA(dc, text, text.GetLength(), &rect, flags | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

BEGIN_MESSAGE_MAP(CTipOfDayView, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTipOfDayView::SetTip(const CString& text)
{
    m_tip = text;
    if (!m_hWnd)
        return;
    const RECT rect = GetTextRect();
    InvalidateRect(m_hWnd, &rect, TRUE);
}

RECT CTipOfDayView::GetTextRect() const
{
    const RECT client = GetClientRect();
    return {59, client.top + 57, client.right - 5, client.bottom - 5};
}

void CTipOfDayView::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    const RECT client = GetClientRect();

    // A sunken frame: grey at the top and left, white at the bottom and right.
    Fill(dc, {client.left, client.top, client.right, client.top + 1}, kGray);
    Fill(dc, {client.left, client.top, client.left + 1, client.bottom}, kGray);
    Fill(dc, {client.left, client.bottom - 1, client.right, client.bottom}, kWhite);
    Fill(dc, {client.right - 1, client.top, client.right, client.bottom}, kWhite);
    const RECT inside{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    Fill(dc, {inside.left, inside.top, inside.left + kBandWidth, inside.bottom}, kGray);
    Fill(dc, {inside.left + kBandWidth, inside.top, inside.right, inside.bottom}, kWhite);
    Fill(dc, {inside.left + kBandWidth, client.top + kRuleY, inside.right, client.top + kRuleY + 1}, kGray);

    if (const HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TIP_OF_DAY), IMAGE_ICON, 32, 32, 0)))
    {
        DrawIconEx(dc, inside.left + (kBandWidth - 32) / 2, client.top + 13, icon, 32, 32, 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
    }

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextIn(dc, LoadResourceString(IDS_TIP_HEADING), {59, client.top + 20, client.right - 5, client.top + 50},
               MakeFont(IDS_TIP_HEADING_FONT, 22, FW_BOLD), DT_SINGLELINE);
    DrawTextIn(dc, m_tip, GetTextRect(), MakeFont(IDS_TIP_TEXT_FONT, 16, FW_NORMAL), DT_WORDBREAK);
    EndPaint(m_hWnd, &paint);
}

BEGIN_MESSAGE_MAP(CTipOfDayDialog, CDialog)
ON_COMMAND(IDC_TIP_NEXT, ShowNextTip)
END_MESSAGE_MAP()

CTipOfDayDialog::CTipOfDayDialog(int showMode, CRegistryDirectory* key, UINT firstId, UINT lastId, CWnd* parent)
    : CDialog(IDD_TIP_OF_DAY, parent), m_showMode(showMode), m_firstId(firstId), m_lastId(lastId), m_key(key)
{
}

int CTipOfDayDialog::GetShowTips() const
{
    return m_key ? static_cast<int>(m_key->GetDword(kShowTips, kUnlessOpening)) : kUnlessOpening;
}

bool CTipOfDayDialog::OnInitDialog()
{
    m_view.SubclassDlgItem(IDC_TIP_TEXT, this);
    for (const UINT id : {IDS_TIP_ALWAYS, IDS_TIP_UNLESS_OPENING, IDS_TIP_NEVER})
        SendDlgItemMessageA(m_hWnd, IDC_TIP_STARTUP, CB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(LoadResourceString(id).GetString()));
    m_showTips = GetShowTips();
    // A stored position past the end, which another version may have left, wraps round to the tips there are.
    const int stored = m_key ? static_cast<int>(m_key->GetDword(kCurrentTip, 0)) : 0;
    m_current = stored >= 0 ? stored % GetTipCount() : 0;
    CDialog::OnInitDialog();
    CenterOnDesktop(m_hWnd);
    ShowNextTip();
    return true;
}

void CTipOfDayDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_CBIndex(exchange, IDC_TIP_STARTUP, m_showTips);
}

void CTipOfDayDialog::ShowNextTip()
{
    m_view.SetTip(LoadResourceString(m_firstId + static_cast<UINT>(m_current)));
    m_current = (m_current + 1) % GetTipCount();
}

INT_PTR CTipOfDayDialog::DoModal()
{
    const INT_PTR result = CDialog::DoModal();
    if (m_key)
    {
        m_key->SetDword(kCurrentTip, static_cast<std::uint32_t>(m_current));
        WriteShowTips(m_key, m_showTips);
    }
    return result;
}

void WriteShowTips(CRegistryDirectory* key, int showTips)
{
    if (key)
        key->SetDword(kShowTips, static_cast<std::uint32_t>(showTips));
}

CRefPtr<CRegistryDirectory> OpenTipOfDayKey()
{
    return CRegistryDirectory::Open(HKEY_CURRENT_USER, g_registry.GetRoot() + "TipOfDay", true);
}
