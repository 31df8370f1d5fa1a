#pragma once

// The toolbars' process-wide options. The main frame copies them from the settings "LargeToolbar",
// "ShowTooltips" and "ShowShortcuts" when it is made.
void SetLargeToolbarButtons(bool on);
bool GetLargeToolbarButtons();
void SetShowToolTips(bool on);
bool GetShowToolTips();
void SetShowShortcutKeys(bool on);
bool GetShowShortcutKeys();
