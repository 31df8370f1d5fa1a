#include "ui/toolbar/ToolbarOptions.h"

namespace
{
bool g_largeButtons = true;
bool g_showToolTips = true;
bool g_showShortcutKeys = false;
} // namespace

void SetLargeToolbarButtons(bool on)
{
    g_largeButtons = on;
}

bool GetLargeToolbarButtons()
{
    return g_largeButtons;
}

void SetShowToolTips(bool on)
{
    g_showToolTips = on;
}

bool GetShowToolTips()
{
    return g_showToolTips;
}

void SetShowShortcutKeys(bool on)
{
    g_showShortcutKeys = on;
}

bool GetShowShortcutKeys()
{
    return g_showShortcutKeys;
}
