#include "archive/formats/Formats.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"

// In alphabetical order, which settles a tie between two formats. This list, not a format's descriptor, says
// whether a signature counts only at the start of a file.
void RegisterArchiveFormats()
{
    constexpr bool kAtStart = true;
    constexpr bool kAnywhere = false;

    RegisterArchiverClass({2, 0x1F8B}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    RegisterArchiverClass({2, 0x1FEC}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    RegisterArchiverClass({4, 0x5041434B}, kAtStart, RUNTIME_CLASS(CQuakePackArchiver));
    RegisterArchiverClass({4, 0x53495421}, kAnywhere, RUNTIME_CLASS(CStuffitArchiver));
    RegisterArchiverClass({4, 0x00000000}, kAnywhere, RUNTIME_CLASS(CTarArchiver));
    RegisterArchiverClass({4, 0x504B0304}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0506}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0708}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
}
