/* The web address in the 32-bit main dialog. Without the shell library it stays a plain static. */
#ifndef SFX_LINK_CONTROL_H
#define SFX_LINK_CONTROL_H

#include "sfx/windows/SystemLayer.h"

void PrepareLink(void);
void OpenLinkTarget(void);

/* The answer to WM_CTLCOLORSTATIC: null for any other control. */
HBRUSH ColorLink(HDC dc, HWND control);

#endif
