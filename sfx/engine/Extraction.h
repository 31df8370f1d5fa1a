/* The walk from one local header to the next. The central directory is never read. */
#ifndef SFX_EXTRACTION_H
#define SFX_EXTRACTION_H

/* Returns the number of files written, verified or not. */
unsigned ExtractAll(const char* destination, int overwrite);

#endif
