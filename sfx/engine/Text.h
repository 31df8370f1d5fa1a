/* Strings, paths and little-endian numbers, in place of a C library. */
#ifndef SFX_TEXT_H
#define SFX_TEXT_H

#include "sfx/engine/Config.h"

#define DECIMAL_CAPACITY 11

unsigned TextLength(const char* text);

/* Both cut the text to fit a buffer of the given capacity, and return false when they had to. */
int CopyText(char* buffer, const char* text, unsigned capacity);
int AppendText(char* buffer, const char* text, unsigned capacity);

/* What follows the prefix in the text, or null. The prefix is in capitals and matches letters of either case.
 */
const char* SkipPrefix(const char* text, const char* prefix);
int ToUpper(int character);

/* Writes the digits at the end of a buffer of DECIMAL_CAPACITY and returns the first. */
char* FormatDecimal(char* buffer, unsigned value);

/* The first backslash of a path or, without one, its end. */
char* NextSeparator(char* path);
/* What follows the last backslash. */
char* FileNameOf(char* path);
/* Ends the path with a backslash unless it is empty or has one there. */
void AppendSeparator(char* path, unsigned capacity);
/* True for the "." and ".." of a directory listing. */
int IsDotEntry(const char* name);

#ifdef SFX_16_BIT
/* The 8086 reads little-endian words at any address, in fewer bytes of code than a call takes. */
#define ReadU16(bytes) (*(const U16*)(bytes))
#define ReadU32(bytes) (*(const U32*)(bytes))
#else
unsigned ReadU16(const U8* bytes);
U32 ReadU32(const U8* bytes);
#endif

#endif
