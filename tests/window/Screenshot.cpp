/*
 * Pumps the thread's messages for a set time, and saves the part of the screen under a window as a
 * 24-bit bitmap file. SaveScreenshot forces a repaint, pumps, and hands over to
 * SaveScreenContents, which pumps again, copies the pixels and writes them. The copy is taken from
 * the screen, so anything that covers the window is in the picture too.
 */
#include "tests/window/Screenshot.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

void PumpMessages(int milliseconds)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
    MSG message{};
    // The signed difference stays right when the tick count wraps: an end of 5 and a count of
    // 0xFFFFFFFB give 10 milliseconds left.
    while (static_cast<int>(end - GetTickCount()) > 0)
    {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        else
        {
            Sleep(10);
        }
    }
}

void SaveScreenshot(HWND window, const std::string& name)
{
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages(700);
    SaveScreenContents(window, name);
}

void SaveScreenContents(HWND window, const std::string& name)
{
    // The display takes what was drawn a moment later.
    GdiFlush();
    PumpMessages(200);
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    ASSERT_GT(width, 0);

    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // Bitmap rows are padded to four bytes: a width of 101 needs 303 bytes, and (303 + 3) & ~3
    // gives 304.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    header.biSizeImage = stride * static_cast<DWORD>(height);
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP bitmap =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may still hold the copy in its batch, so it is flushed before the bits are read
    // directly.
    GdiFlush();

    CreateDirectoryA(SCREENSHOT_DIR, nullptr);
    const std::string path = std::string(SCREENSHOT_DIR) + "/" + name + ".bmp";
    if (FILE* file = std::fopen(path.c_str(), "wb"))
    {
        BITMAPFILEHEADER fileHeader{};
        fileHeader.bfType = 0x4D42;
        fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
        fileHeader.bfSize = fileHeader.bfOffBits + header.biSizeImage;
        std::fwrite(&fileHeader, sizeof fileHeader, 1, file);
        std::fwrite(&header, sizeof header, 1, file);
        std::fwrite(bits, header.biSizeImage, 1, file);
        std::fclose(file);
    }
    // A bitmap cannot be deleted while it is selected, so the old one goes back first.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}
