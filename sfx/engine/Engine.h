/* Start-up of the engine that all stubs share. */
#ifndef SFX_ENGINE_H
#define SFX_ENGINE_H

/* Opens the stub's own file and makes the tables and buffers. A file that cannot be read shows later, as a
 * missing signature. */
void StartEngine(const char* ownPath);

/* Like Allocate, but ends the program with a message when there is no memory. */
void* AllocateOrExit(unsigned size);

#endif
