/* The options of the full builds: "/extract" and "/pass=". */
#ifndef SFX_COMMAND_LINE_H
#define SFX_COMMAND_LINE_H

/* Takes the arguments without the program's name. Sets g_password and returns true for "/extract". */
int ReadOptions(const char* commandLine);

/* Splits by the rules of Microsoft's C run time, the first word like a program's name. The words go one after
 * the other, each with its NUL, into a buffer as large as the text with its NUL. Returns their end. */
char* SplitCommandLine(const char* text, char* words);

#endif
