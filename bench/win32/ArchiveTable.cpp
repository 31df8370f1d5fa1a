#include "bench/ArchiveTable.h"

// Here the references would be Linux tools, and the program would run inside itself; the Linux build of the
// benchmark measures the archives, the program's among them.
void PrintArchiveTable(const Options&) {}
