/* The part of the 16-bit Windows API that the stubs use, for a compiler that knows neither far pointers nor
 * the Pascal convention.
 *
 * The IMPORT lines are also the table from which tools/thunks.py makes the glue: a pointer argument reaches
 * Windows as a far pointer into the data segment (null stays null), a 32-bit type as two words.
 */
#ifndef SFX_WIN16_API_H
#define SFX_WIN16_API_H

#include "sfx/engine/Config.h"
#include "sfx/win16/Constants.h"

typedef int BOOL;
typedef unsigned UINT, WPARAM;
typedef long LPARAM, LRESULT;
typedef U32 FarPointer;
typedef char* LPSTR;
typedef unsigned HINSTANCE, HWND, HDC, HGDIOBJ, HBRUSH, HFONT, HICON, HCURSOR;

#define WINAPI
#define CALLBACK
#define LOWORD(value) ((unsigned)(value))
#define HIWORD(value) ((unsigned)((value) >> 16))
#define MAKEINTRESOURCE(id) ((FarPointer)(id))

/* In Runtime.s. */
FarPointer FarData(const void* pointer);
FarPointer FarCode(void (*entry)(void));
/* Pushes `count` words in the order given and calls a procedure that removes them. */
U32 CallPascal(FarPointer procedure, int count, ...);

/* tools/thunks.py makes a far entry for every name that ends in FarEntry. */
#define DECLARE_CALLBACK(type, name) void name##FarEntry(void)
#define FAR_CALLBACK(name) FarCode(name##FarEntry)
#define FAR_DATA(pointer) FarData(pointer)

typedef struct
{
    int x, y;
} POINT;

typedef struct
{
    int left, top, right, bottom;
} RECT;

/* Of the next three only the size and the named fields matter. */
typedef struct
{
    U8 opaque[18];
} MSG;

typedef struct
{
    U8 opaque[32];
} PAINTSTRUCT;

typedef struct
{
    int tmHeight;
    U8 opaque[30];
} TEXTMETRIC;

typedef struct
{
    int lfHeight;
    U8 defaults[16];
    char lfFaceName[32];
} LOGFONT;

typedef struct
{
    UINT style;
    FarPointer lpfnWndProc;
    int cbClsExtra, cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    FarPointer lpszMenuName, lpszClassName;
} WNDCLASS;

typedef struct
{
    U32 lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    FarPointer lpstrFilter, lpstrCustomFilter;
    U32 nMaxCustFilter, nFilterIndex;
    FarPointer lpstrFile;
    U32 nMaxFile;
    FarPointer lpstrFileTitle;
    U32 nMaxFileTitle;
    FarPointer lpstrInitialDir, lpstrTitle;
    U32 Flags;
    UINT nFileOffset, nFileExtension;
    FarPointer lpstrDefExt;
    LPARAM lCustData;
    FarPointer lpfnHook, lpTemplateName;
} OPENFILENAME;
/* The name under which 32-bit Windows knows the size that its oldest versions accept. */
#define OPENFILENAME_SIZE_VERSION_400 sizeof(OPENFILENAME)

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState);

#define IMPORT(module, ordinal)

/* clang-format off */

/* These two pass their arguments in registers and are called from assembler. */
IMPORT(KERNEL, 91) void InitTask(void);
IMPORT(KERNEL, 102) void DOS3Call(void);

IMPORT(KERNEL, 5) void* LocalAlloc(UINT flags, UINT size);
IMPORT(KERNEL, 7) void LocalFree(UINT block);
IMPORT(KERNEL, 30) void WaitEvent(UINT task);
IMPORT(KERNEL, 47) HINSTANCE GetModuleHandle(const char* name);
IMPORT(KERNEL, 48) int GetModuleUsage(HINSTANCE module);
IMPORT(KERNEL, 49) int GetModuleFileName(HINSTANCE module, char* path, int capacity);
IMPORT(KERNEL, 50) FarPointer GetProcAddress(HINSTANCE module, FarPointer nameOrOrdinal);
IMPORT(KERNEL, 90) int lstrlen(FarPointer text);
IMPORT(KERNEL, 95) HINSTANCE LoadLibrary(const char* path);
IMPORT(KERNEL, 96) void FreeLibrary(HINSTANCE library);
IMPORT(KERNEL, 131) FarPointer GetDOSEnvironment(void);
IMPORT(KERNEL, 134) UINT GetWindowsDirectory(char* path, UINT capacity);
IMPORT(KERNEL, 135) UINT GetSystemDirectory(char* path, UINT capacity);
IMPORT(KERNEL, 166) HINSTANCE WinExec(const char* command, UINT showState);
IMPORT(KERNEL, 207) BOOL IsDBCSLeadByte(UINT byte);
IMPORT(KERNEL, 353) void lstrcpyn(char* buffer, FarPointer text, int capacity);

IMPORT(USER, 1) int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
IMPORT(USER, 5) BOOL InitApp(HINSTANCE instance);
IMPORT(USER, 13) U32 GetTickCount(void);
IMPORT(USER, 22) HWND SetFocus(HWND window);
IMPORT(USER, 32) void GetWindowRect(HWND window, RECT* area);
IMPORT(USER, 33) void GetClientRect(HWND window, RECT* area);
IMPORT(USER, 34) BOOL EnableWindow(HWND window, BOOL enable);
IMPORT(USER, 39) HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
IMPORT(USER, 40) void EndPaint(HWND window, const PAINTSTRUCT* paint);
IMPORT(USER, 41) HWND CreateWindow(const char* className, const char* title, U32 style, int x, int y, int width,
                                   int height, HWND parent, UINT id, HINSTANCE instance, void* parameter);
IMPORT(USER, 42) BOOL ShowWindow(HWND window, int showState);
IMPORT(USER, 57) UINT RegisterClass(const WNDCLASS* windowClass);
IMPORT(USER, 72) void SetRect(RECT* area, int left, int top, int right, int bottom);
IMPORT(USER, 78) void InflateRect(RECT* area, int x, int y);
IMPORT(USER, 81) int FillRect(HDC dc, const RECT* area, HBRUSH brush);
IMPORT(USER, 87) int DialogBox(HINSTANCE instance, FarPointer dialogId, HWND owner, FarPointer procedure);
IMPORT(USER, 88) void EndDialog(HWND dialog, int result);
IMPORT(USER, 91) HWND GetDlgItem(HWND dialog, int id);
IMPORT(USER, 92) void SetDlgItemText(HWND dialog, int id, const char* text);
IMPORT(USER, 93) int GetDlgItemText(HWND dialog, int id, char* text, int capacity);
IMPORT(USER, 97) void CheckDlgButton(HWND dialog, int id, UINT state);
IMPORT(USER, 98) UINT IsDlgButtonChecked(HWND dialog, int id);
IMPORT(USER, 101) LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
IMPORT(USER, 107) LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
IMPORT(USER, 109) BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT flags);
IMPORT(USER, 110) BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
IMPORT(USER, 113) BOOL TranslateMessage(const MSG* message);
IMPORT(USER, 114) LRESULT DispatchMessage(const MSG* message);
IMPORT(USER, 124) void UpdateWindow(HWND window);
IMPORT(USER, 125) void InvalidateRect(HWND window, const RECT* area, BOOL erase);
IMPORT(USER, 173) HCURSOR LoadCursor(HINSTANCE instance, FarPointer id);
IMPORT(USER, 180) U32 GetSysColor(int index);
IMPORT(USER, 258) void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
IMPORT(USER, 457) BOOL DestroyIcon(HICON icon);

IMPORT(GDI, 1) U32 SetBkColor(HDC dc, U32 color);
IMPORT(GDI, 9) U32 SetTextColor(HDC dc, U32 color);
IMPORT(GDI, 45) HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
IMPORT(GDI, 53) HDC CreateDC(const char* driver, const char* device, const char* port, const void* mode);
IMPORT(GDI, 57) HFONT CreateFontIndirect(const LOGFONT* font);
IMPORT(GDI, 68) BOOL DeleteDC(HDC dc);
IMPORT(GDI, 69) BOOL DeleteObject(HGDIOBJ object);
IMPORT(GDI, 80) int GetDeviceCaps(HDC dc, int index);
IMPORT(GDI, 87) HGDIOBJ GetStockObject(int index);
IMPORT(GDI, 93) BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
IMPORT(GDI, 128) int MulDiv(int value, int numerator, int denominator);
IMPORT(GDI, 346) UINT SetTextAlign(HDC dc, UINT alignment);
IMPORT(GDI, 351) BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* area, const char* text,
                                 UINT length, const int* spacing);

IMPORT(KEYBOARD, 5) void AnsiToOem(const char* text, char* buffer);
IMPORT(KEYBOARD, 6) void OemToAnsi(const char* text, char* buffer);

IMPORT(SHELL, 34) HICON ExtractIcon(HINSTANCE instance, const char* path, UINT index);

IMPORT(COMMDLG, 1) BOOL GetOpenFileName(OPENFILENAME* request);

/* clang-format on */

#endif
