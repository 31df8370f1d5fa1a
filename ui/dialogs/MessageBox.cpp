#include "ui/dialogs/MessageBox.h"

#include "platform/window/win32/DataExchange.h"

#include <algorithm>

namespace
{

// Dialog units.
constexpr int kMargin = 7;
constexpr int kGap = 5;
constexpr int kButtonHeight = 14;
constexpr int kButtonSpacing = 4;
constexpr int kCheckHeight = 10;

constexpr DWORD kBoxStyle = 0x80C801C5;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kStaticClass = 0x0082;

struct Labels
{
    const wchar_t* ok = L"OK";
    const wchar_t* cancel = L"Cancel";
    const wchar_t* yes = L"&Yes";
    const wchar_t* no = L"&No";
    const wchar_t* retry = L"&Retry";
    const wchar_t* abort = L"&Abort";
    const wchar_t* ignore = L"&Ignore";
    const wchar_t* help = L"Help";
};

// Made on first use and kept for the process.
const Labels& ButtonLabels()
{
    static const Labels labels;
    return labels;
}

RECT WorkArea()
{
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

SIZE MeasureText(const std::wstring& text, HFONT font, int width, UINT format)
{
    const HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    RECT box{0, 0, width, 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return {box.right, box.bottom};
}

HFONT MakeFont(const std::wstring& face, int pointSize)
{
    const HDC screen = GetDC(nullptr);
    LOGFONTW request{};
    request.lfHeight = -MulDiv(pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    request.lfWeight = FW_NORMAL;
    request.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(request.lfFaceName, face.c_str(), LF_FACESIZE);
    ReleaseDC(nullptr, screen);
    return CreateFontIndirectW(&request);
}

CDialogItem* AddControl(CDialogTemplateX& dialogTemplate, WORD type, int id, const std::wstring& text, DWORD style,
                        int x, int y, int cx, int cy)
{
    CDialogItem* item = dialogTemplate.AddItem();
    item->SetClassOrdinal(type);
    item->SetId(id);
    item->SetTitle(text);
    item->SetStyle(WS_CHILD | WS_VISIBLE | style);
    item->SetBounds(x, y, x + cx, y + cy);
    return item;
}

} // namespace

BEGIN_MESSAGE_MAP(CMessageBox, CDialog)
ON_COMMAND_RANGE(IDABORT, IDNO, OnEndButton)
ON_COMMAND(CMessageBox::kHelpId, OnHelpButton)
END_MESSAGE_MAP()

CMessageBox::CMessageBox(const std::wstring& text, const std::wstring& caption, UINT style)
    : m_text(text), m_caption(caption), m_style(style)
{
}

void CMessageBox::SetCheckBox(const std::wstring& text, int check)
{
    m_hasCheck = true;
    m_checkText = text;
    m_check = check;
}

std::vector<CMessageBox::Button> CMessageBox::ButtonsFor(UINT style)
{
    const Labels& l = ButtonLabels();
    std::vector<Button> buttons;
    switch (style & MB_TYPEMASK)
    {
    case MB_OKCANCEL: buttons = {{IDOK, l.ok}, {IDCANCEL, l.cancel}}; break;
    case MB_ABORTRETRYIGNORE: buttons = {{IDABORT, l.abort}, {IDRETRY, l.retry}, {IDIGNORE, l.ignore}}; break;
    case MB_YESNOCANCEL: buttons = {{IDYES, l.yes}, {IDNO, l.no}, {IDCANCEL, l.cancel}}; break;
    case MB_YESNO: buttons = {{IDYES, l.yes}, {IDNO, l.no}}; break;
    case MB_RETRYCANCEL: buttons = {{IDRETRY, l.retry}, {IDCANCEL, l.cancel}}; break;
    default: buttons = {{IDOK, l.ok}}; break;
    }
    if (style & MB_HELP)
        buttons.push_back({kHelpId, l.help});
    return buttons;
}

int CMessageBox::DefaultButtonIndex(UINT style, int buttonCount)
{
    const int index = static_cast<int>((style & MB_DEFMASK) >> 8);
    return index < buttonCount ? index : 0;
}

LPCWSTR CMessageBox::IconName() const
{
    // IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION and IDI_ASTERISK, as wide names.
    switch (m_style & MB_ICONMASK)
    {
    case MB_ICONHAND: return MAKEINTRESOURCEW(32513);
    case MB_ICONQUESTION: return MAKEINTRESOURCEW(32514);
    case MB_ICONEXCLAMATION: return MAKEINTRESOURCEW(32515);
    case MB_ICONASTERISK: return MAKEINTRESOURCEW(32516);
    default: return nullptr;
    }
}

void CMessageBox::BuildTemplate(CDialogTemplateX& dialogTemplate) const
{
    // The style first: without DS_SETFONT the base units would be the system font's.
    dialogTemplate.SetStyle(kBoxStyle | ((m_style & MB_SETFOREGROUND) ? DS_SETFOREGROUND : 0));
    dialogTemplate.SetSystemFont();
    std::wstring face;
    WORD pointSize = 0;
    dialogTemplate.GetFont(face, pointSize);
    const SIZE base = dialogTemplate.GetBaseUnits();

    auto toUnitsX = [&](int pixels) { return MulDiv(pixels, 4, base.cx); };
    auto toUnitsY = [&](int pixels) { return MulDiv(pixels, 8, base.cy); };
    // Text rounded down by a pixel would wrap once more than it was measured to.
    auto textUnitsX = [&](int pixels) { return (pixels * 4 + base.cx - 1) / base.cx; };
    auto textUnitsY = [&](int pixels) { return (pixels * 8 + base.cy - 1) / base.cy; };

    const RECT work = WorkArea();
    const int widest = std::min<int>(400, (work.right - work.left) * 5 / 8);
    const HFONT font = MakeFont(face, pointSize);
    const SIZE textPixels = MeasureText(m_text, font, widest,
                                        DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING | DT_NOPREFIX);
    const SIZE checkPixels = m_hasCheck ? MeasureText(m_checkText, font, widest, DT_SINGLELINE) : SIZE{};
    DeleteObject(font);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
    const SIZE captionPixels = MeasureText(m_caption, captionFont, 0, DT_SINGLELINE | DT_NOPREFIX);
    DeleteObject(captionFont);

    const bool hasIcon = IconName() != nullptr;
    const int iconWidth = hasIcon ? toUnitsX(GetSystemMetrics(SM_CXICON)) : 0;
    const int iconHeight = hasIcon ? toUnitsY(GetSystemMetrics(SM_CYICON)) : 0;
    const int textLeft = kMargin + (hasIcon ? iconWidth + kGap : 0);
    const int textWidth = textUnitsX(textPixels.cx);
    const int textHeight = textUnitsY(textPixels.cy);
    const std::vector<Button> buttons = ButtonsFor(m_style);
    const int buttonCount = static_cast<int>(buttons.size());
    const int rowWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonSpacing;
    // A check box's square and the gap to its text take about 12 units.
    const int checkWidth = m_hasCheck ? textUnitsX(checkPixels.cx) + 12 : 0;
    const int captionWidth = toUnitsX(captionPixels.cx + 2 * GetSystemMetrics(SM_CXSIZE));

    const int width = std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, captionWidth,
                                checkWidth + 2 * kMargin});
    int y = kMargin + std::max(iconHeight, textHeight) + kGap;
    const int checkTop = y;
    if (m_hasCheck)
        y += kCheckHeight + kGap;
    const int buttonTop = y;
    const int height = buttonTop + kButtonHeight + kMargin;

    // The position is on the screen (DS_ABSALIGN), centred on the work area and kept on it.
    const int frameX = GetSystemMetrics(SM_CXDLGFRAME) * 2;
    const int frameY = GetSystemMetrics(SM_CYDLGFRAME) * 2 + GetSystemMetrics(SM_CYCAPTION);
    const int pixelWidth = MulDiv(width, base.cx, 4) + frameX;
    const int pixelHeight = MulDiv(height, base.cy, 8) + frameY;
    const int left = std::max<int>(work.left, work.left + (work.right - work.left - pixelWidth) / 2);
    const int top = std::max<int>(work.top, work.top + (work.bottom - work.top - pixelHeight) / 2);
    const int unitsLeft = toUnitsX(left);
    const int unitsTop = toUnitsY(top);

    dialogTemplate.SetExStyle((m_style & MB_HELP) ? WS_EX_CONTEXTHELP : 0);
    dialogTemplate.SetCaption(m_caption);
    dialogTemplate.SetBounds(unitsLeft, unitsTop, unitsLeft + width, unitsTop + height);

    if (hasIcon)
        AddControl(dialogTemplate, kStaticClass, kIconId, L"", SS_ICON, kMargin, kMargin, iconWidth, iconHeight);
    AddControl(dialogTemplate, kStaticClass, -1, m_text,
               SS_EDITCONTROL | SS_NOPREFIX | ((m_style & MB_RIGHT) ? SS_RIGHT : SS_LEFT), textLeft, kMargin,
               textWidth, textHeight);
    if (m_hasCheck)
        AddControl(dialogTemplate, kButtonClass, kCheckId, m_checkText, BS_AUTOCHECKBOX | WS_TABSTOP,
                   (width - checkWidth) / 2, checkTop, checkWidth, kCheckHeight);
    const int defaultIndex = DefaultButtonIndex(m_style, buttonCount);
    int x = (width - rowWidth) / 2;
    for (int index = 0; index < buttonCount; ++index)
    {
        AddControl(dialogTemplate, kButtonClass, buttons[index].id, buttons[index].label,
                   WS_TABSTOP | (index == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x, buttonTop,
                   kButtonWidth, kButtonHeight);
        x += kButtonWidth + kButtonSpacing;
    }
}

INT_PTR CMessageBox::DoModal()
{
    CDialogTemplateX dialogTemplate;
    BuildTemplate(dialogTemplate);
    dialogTemplate.WriteTemplate(m_template);
    InitModalIndirect(m_template.GetData(), m_parent);
    return CDialog::DoModal();
}

bool CMessageBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const LPCWSTR icon = IconName())
        SendDlgItemMessageW(m_hWnd, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)), 0);
    const std::vector<Button> buttons = ButtonsFor(m_style);
    const int defaultId = buttons[DefaultButtonIndex(m_style, static_cast<int>(buttons.size()))].id;
    SendMessage(DM_SETDEFID, static_cast<WPARAM>(defaultId));
    ::SetFocus(::GetDlgItem(m_hWnd, defaultId));
    CentreOnWorkArea();
    return false;
}

// The template already asks for the centre, but systems differ in how they scale an absolute position;
// the frame that was made is what is centred.
void CMessageBox::CentreOnWorkArea()
{
    const RECT work = WorkArea();
    RECT frame{};
    ::GetWindowRect(m_hWnd, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = std::max<int>(work.left, work.left + (work.right - work.left - width) / 2);
    const int top = std::max<int>(work.top, work.top + (work.bottom - work.top - height) / 2);
    ::SetWindowPos(m_hWnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMessageBox::DoDataExchange(CDataExchange* exchange)
{
    if (m_hasCheck)
        DDX_Check(exchange, kCheckId, m_check);
}

void CMessageBox::OnEndButton(UINT id)
{
    EndDialog(static_cast<int>(id));
}
