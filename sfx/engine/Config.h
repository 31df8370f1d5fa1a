/* The build options and the integer types of the stubs.
 *
 * The build defines one of SFX_WIN32, SFX_WIN16, SFX_DOS and SFX_POSIX, and one of SFX_FULL (parts, password,
 * command-line options), SFX_SINGLE (one file, a progress bar that fills) and SFX_MINIMAL (no settings
 * block).
 */
#ifndef SFX_CONFIG_H
#define SFX_CONFIG_H

#if defined(SFX_WIN16) || defined(SFX_DOS)
#define SFX_16_BIT
#endif

#ifndef SFX_MINIMAL
#define SFX_HAS_SETTINGS
#endif

typedef unsigned char U8;
typedef unsigned short U16;
#ifdef SFX_16_BIT
typedef unsigned long U32;
#else
typedef unsigned int U32;
#endif

/* Buffer sizes, each with room for the terminating NUL. */
#define PATH_CAPACITY 260
#define DESTINATION_CAPACITY 300

#endif
