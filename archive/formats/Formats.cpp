#include "archive/formats/Formats.h"

#include "archive/FormatRegistry.h"

// In alphabetical order, which settles a tie between two formats. This list, not a format's descriptor, says
// whether a signature counts only at the start of a file.
void RegisterArchiveFormats()
{
    [[maybe_unused]] constexpr bool kAtStart = true;
    [[maybe_unused]] constexpr bool kAnywhere = false;
}
