/* The dialog that is the program: MainDialog.c, or MiniDialog.c in the minimal build. */
#ifndef SFX_MAIN_DIALOG_H
#define SFX_MAIN_DIALOG_H

void RunMainDialog(void);

#endif
