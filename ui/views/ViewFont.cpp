/*
 * Fills a font description from the configured name and point size and creates the caller's font
 * from it.
 */
#include "ui/views/ViewFont.h"

#include "framework/settings/Configuration.h"

#include <cstring>

bool MakeSettingsFont(CFont& font)
{
    LOGFONTA description{};
    const CString name = CConfiguration::GetFontName();
    // One byte less than the zeroed array, so a long name is cut but still terminated.
    std::strncpy(description.lfFaceName, name, LF_FACESIZE - 1);
    HDC screen = GetDC(nullptr);
    description.lfHeight = -MulDiv(CConfiguration::GetFontSize(), GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    description.lfWeight = FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    return font.CreateFontIndirect(description);
}
