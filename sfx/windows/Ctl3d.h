/* The optional 3-D look of older Windows versions. Without the library these do nothing. */
#ifndef SFX_CTL3D_H
#define SFX_CTL3D_H

void Ctl3dLoad(void);
void Ctl3dUnload(void);
void Ctl3dColorChanged(void);

#endif
