/* The child window of the main dialog that names the member being written and, in the single-file builds,
 * fills a bar. The engine drives it through UserInterface.h. */
#ifndef SFX_PROGRESS_WINDOW_H
#define SFX_PROGRESS_WINDOW_H

void RegisterProgressClass(void);

/* Hidden, over the main dialog's placeholder. */
void CreateProgressWindow(void);

#endif
