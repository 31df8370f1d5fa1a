/* Numbered names in the temporary directory. Both functions fill a buffer of DESTINATION_CAPACITY. */
#ifndef SFX_TEMP_NAMES_H
#define SFX_TEMP_NAMES_H

/* Makes the first of TS00001 to TS00099 that does not exist. Failing that it names TS00100, which may be
 * someone else's, and returns false. */
int CreateTempDirectory(char* path);

#ifdef SFX_WIN16
/* Names the first of PF00001 to PF00099 that is free; false when none is. */
int MakeTempFileName(char* path);
#endif

#endif
