/*
 * Draws the progress child window as a sunken frame around a line of text, with a filled bar
 * behind it in SFX_SINGLE builds. The class must be registered before the window is created, and
 * the window needs g_mainDialog. After that the engine's calls only change the shared name and
 * byte counts and force a repaint, and OnPaint derives the whole picture from them.
 */
#include "sfx/windows/ProgressWindow.h"

#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"
#include "sfx/windows/Program.h"

DECLARE_CALLBACK(LRESULT, ProgressWndProc);

static const char className[] = "PROGRESS";

static HWND progressWindow;
/* Borrowed, not copied: the text must stay valid until the next ShowMember or EndProgress, because
   every repaint reads it. */
static const char* currentName;

/* At once, because no messages are processed during the extraction. */
static void RepaintProgress(void)
{
    /* FALSE skips erasing, which would flicker: the frames and the bar cover the whole client area
       anyway. */
    InvalidateRect(progressWindow, 0, FALSE);
    UpdateWindow(progressWindow);
}

void ShowMember(const char* namePart)
{
    currentName = namePart;
    ShowWindow(progressWindow, SW_SHOW);
    RepaintProgress();
}

void EndProgress(void)
{
    currentName = 0;
    ShowWindow(progressWindow, SW_HIDE);
}

#ifdef SFX_SINGLE

#define LARGEST_INT_16 0x7FFF

static U32 bytesDone, bytesTotal;

void StartProgress(U32 total)
{
    bytesDone = 0;
    bytesTotal = total;
}

void AdvanceProgress(unsigned count)
{
    bytesDone += count;
    RepaintProgress();
}

static int FilledWidth(int width)
{
    U32 done = bytesDone, total = bytesTotal;
    if (!total)
        return 0;
    if (done >= total)
        return width;
    /* Halves both counts until the total fits a 16-bit int, which keeps their ratio nearly the
       same. With 25,000 of 100,000 bytes done, two shifts give 6,250 of 25,000, and a width of 200
       yields 50. */
    for (; total > LARGEST_INT_16; total >>= 1)
        done >>= 1;
    return MulDiv(width, (int)done, (int)total);
}

#else
#define FilledWidth(width) 0
#endif

static void PaintArea(HDC dc, int stockBrush, int left, int top, int right, int bottom)
{
    RECT area;
    SetRect(&area, left, top, right, bottom);
    FillRect(dc, &area, (HBRUSH)GetStockObject(stockBrush));
}

/* Paints the rectangle's outermost pixels and shrinks it to what is left. */
static void DrawFrame3D(HDC dc, RECT* frame, int topLeftBrush, int bottomRightBrush)
{
    int left = frame->left, top = frame->top, right = frame->right, bottom = frame->bottom;
    PaintArea(dc, topLeftBrush, left, top, left + 1, bottom);
    PaintArea(dc, topLeftBrush, left, top, right, top + 1);
    /* FillRect leaves out the right and bottom edges, so each strip is one pixel thick. Starting
       one pixel in leaves the top right and bottom left corners in the first brush's colour. */
    PaintArea(dc, bottomRightBrush, right - 1, top + 1, right, bottom);
    PaintArea(dc, bottomRightBrush, left + 1, bottom - 1, right, bottom);
    InflateRect(frame, -1, -1);
}

static void DrawTextSection(HDC dc, const char* text, int x, int y, const RECT* section, int ink, int paper)
{
    SetTextColor(dc, GetSysColor(ink));
    SetBkColor(dc, GetSysColor(paper));
    ExtTextOut(dc, x, y, ETO_CLIPPED | ETO_OPAQUE, section, text, TextLength(text), 0);
}

/* Draws the same text twice at the same place, clipped to the filled part and then to the rest
   with the colours swapped, so a letter on the boundary changes colour midway. */
static void DrawBar(HDC dc, RECT* bar, const char* text)
{
#ifdef SFX_WIN16
    HFONT font = CreateProgressFont();
#else
    HFONT font = (HFONT)SendMessage(g_mainDialog, WM_GETFONT, 0, 0);
#endif
    HGDIOBJ previousFont = SelectObject(dc, font);
    int right = bar->right;
    int width = right - bar->left;
    TEXTMETRIC metrics;
    int x, y;

    GetTextMetrics(dc, &metrics);
    x = width / 2;
    y = (bar->bottom - bar->top - metrics.tmHeight) / 2;
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    bar->right = bar->left + FilledWidth(width);
    DrawTextSection(dc, text, x, y, bar, COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT);
    bar->left = bar->right;
    bar->right = right;
    DrawTextSection(dc, text, x, y, bar, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT);
    /* The font must be out of the device context before it can be deleted. */
    SelectObject(dc, previousFont);
#ifdef SFX_WIN16
    DeleteObject(font);
#endif
}

static void OnPaint(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT area;
    char* text;
    if (currentName && (text = FormatMessageId(IDS_SFX_UNZIPPING, currentName)) != 0)
    {
        GetClientRect(window, &area);
        DrawFrame3D(dc, &area, BLACK_BRUSH, WHITE_BRUSH);
        DrawFrame3D(dc, &area, DKGRAY_BRUSH, LTGRAY_BRUSH);
        DrawBar(dc, &area, text);
        Release(text);
    }
    /* Runs even when nothing was drawn: without the BeginPaint and EndPaint pair the area stays
       invalid and WM_PAINT keeps coming. */
    EndPaint(window, &paint);
}

LRESULT CALLBACK ProgressWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_STATIC;
    if (message != WM_PAINT)
        return DefWindowProc(window, message, wParam, lParam);
    OnPaint(window);
    return 0;
}

void RegisterProgressClass(void)
{
    static WNDCLASS windowClass;
    windowClass.lpfnWndProc = FAR_CALLBACK(ProgressWndProc);
    windowClass.hInstance = g_instance;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)(COLOR_BACKGROUND + 1);
    windowClass.lpszClassName = FAR_DATA(className);
    RegisterClass(&windowClass);
}

void CreateProgressWindow(void)
{
    RECT place;
    GetWindowRect(GetDlgItem(g_mainDialog, IDC_SFX_PROGRESS), &place);
    /* GetWindowRect gives screen coordinates, but a child is placed relative to its parent's
       client area. The rectangle is converted as two points. */
    MapWindowPoints(0, g_mainDialog, (POINT*)&place, sizeof(RECT) / sizeof(POINT));
    progressWindow = CreateWindow(className, "X", WS_CHILD, place.left, place.top, place.right - place.left,
                                  place.bottom - place.top, g_mainDialog, 0, g_instance, 0);
}
