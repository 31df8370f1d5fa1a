/* The messages of the builds that have no string table. */
#ifndef SFX_LITERAL_MESSAGES_H
#define SFX_LITERAL_MESSAGES_H

const char* LiteralMessage(unsigned id);

/* A heap copy of the format with its one placeholder ("%s" or "%i") replaced by the text; null without
 * memory. */
char* FormatLiteral(const char* format, const char* text);

#endif
