/* The path of the member being written: the destination with the member's name behind it. */
#ifndef SFX_OUTPUT_PATH_H
#define SFX_OUTPUT_PATH_H

#include "sfx/engine/Config.h"

#define MAX_NAME_LENGTH 250

extern char g_outputPath[];

/* Selects the destination's drive and makes its directories. An empty one is the current directory. */
void PrepareDestination(const char* destination);

/* Sets g_outputPath and makes its directories; false for a name that could lead out of the destination. */
int PrepareOutputPath(const char* name);

#endif
