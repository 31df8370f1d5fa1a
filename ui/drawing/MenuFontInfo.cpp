#include "ui/drawing/MenuFontInfo.h"

LOGFONTA GetMenuFontInfo()
{
    // The size before the padded border width, which every version of Windows takes.
    constexpr UINT kMetricsSize = 340;
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = kMetricsSize;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kMetricsSize, &metrics, 0);
    LOGFONTA font = metrics.lfMenuFont;
    if (font.lfCharSet == ANSI_CHARSET && GetACP() != 1252)
        font.lfCharSet = DEFAULT_CHARSET;
    return font;
}
