#include "archive/formats/Formats.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/binhex/BinHexArchiver.h"
#include "archive/formats/btoa/BToAArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"

// In alphabetical order, which settles a tie between two formats. This list, not a format's descriptor, says
// whether a signature counts only at the start of a file.
void RegisterArchiveFormats()
{
    constexpr bool kAtStart = true;
    constexpr bool kAnywhere = false;

    // ARJ and LHarc are found behind the programs of their self-extractors.
    RegisterArchiverClass({2, 0x60EA}, kAnywhere, RUNTIME_CLASS(CArjArchiver));
    RegisterArchiverClass({4, 0x7862746F}, kAnywhere, RUNTIME_CLASS(CBToAArchiver));
    RegisterArchiverClass({2, 0x1F9D}, kAtStart, RUNTIME_CLASS(CCompressArchiver));
    RegisterArchiverClass({2, 0x1F9F}, kAtStart, RUNTIME_CLASS(CFreezeArchiver));
    RegisterArchiverClass({2, 0x1F8B}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    RegisterArchiverClass({2, 0x1FEC}, kAtStart, RUNTIME_CLASS(CGZipArchiver));
    // LHarc's signature stands two bytes into the archive, and self-extractors put a program in front.
    RegisterArchiverClass({2, 0x2D6C}, kAnywhere, RUNTIME_CLASS(CLharcArchiver));
    RegisterArchiverClass({4, 0x535A4444}, kAtStart, RUNTIME_CLASS(CMSCompressArchiver));
    RegisterArchiverClass({4, 0x5041434B}, kAtStart, RUNTIME_CLASS(CQuakePackArchiver));
    RegisterArchiverClass({4, 0x52617221}, kAnywhere, RUNTIME_CLASS(CRarArchiver));
    RegisterArchiverClass({4, 0x53495421}, kAnywhere, RUNTIME_CLASS(CStuffitArchiver));
    RegisterArchiverClass({4, 0x00000000}, kAnywhere, RUNTIME_CLASS(CTarArchiver));
    RegisterArchiverClass({4, 0x504B0304}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0506}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x504B0708}, kAnywhere, RUNTIME_CLASS(CZipArchiver));
    RegisterArchiverClass({4, 0x5A4F4F20}, kAnywhere, RUNTIME_CLASS(CZooArchiver));

    // Text formats, recognised by their lines
    RegisterArchiverClass(RUNTIME_CLASS(CBinHexArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CIMailArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CUUEncodeArchiver));
    RegisterArchiverClass(RUNTIME_CLASS(CXXEncodeArchiver));
}
