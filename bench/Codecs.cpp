#include "bench/Codecs.h"

#include "bench/Imploder.h"
#include "codecs/text/MimeFilters.h"
#include "codecs/text/SixBitLineFilter.h"
#include "codecs/deflate/Zip8Filter.h"
#include "codecs/zip/Zip1Filter.h"
#include "codecs/zip/Zip6Filter.h"
#include "framework/filters/IdentityFilter.h"

std::vector<Codec> GetCodecs()
{
    std::vector<Coder> zlibLevels;
    for (int level = 1; level <= 9; ++level)
        zlibLevels.push_back(ZlibDeflate(level));

    const CRuntimeClass* const deflate = RUNTIME_CLASS(CZip8Filter);
    const CRuntimeClass* const shrink = RUNTIME_CLASS(CZip1Filter);
    const CRuntimeClass* const store = RUNTIME_CLASS(CIdentityFilter);
    // unzip gives up on our shrunk data after a megabyte or two.
    const Coder unshrinkTool = Tool("7z", "7z x -so in", InZipArchive(1));
    const Coder explodeTool = Tool("unzip", "unzip -p in", InZipArchive(6));
    return {
        {"deflate", "", OurEncoder(deflate), {}, zlibLevels, ZlibInflate()},
        {"deflate best", "", OurEncoder(deflate, CLZSSFilter::kBestLevel), {}, zlibLevels, ZlibInflate()},
        {"", "inflate", {}, OurDecoder(deflate), {ZlibDeflate(6)}, ZlibInflate()},
        {"", "unshrink", OurEncoder(shrink), OurDecoder(shrink), {}, unshrinkTool},
        {"",
         "explode",
         OurEncoder(RUNTIME_CLASS(CImploder)),
         OurDecoder(RUNTIME_CLASS(CZip6Filter)),
         {},
         explodeTool},
        {"CRC-32", "", OurCRC32(), {}, {ZlibCRC32()}},
        {"store", "unstore", OurEncoder(store), OurDecoder(store), {PlainCopy()}, PlainCopy()},

        // Text encodings, decoded beside the tools of mail and news. Our base64 has CR LF line ends.
        {"",
         "base64 decode",
         OurEncoder(RUNTIME_CLASS(CMime2Filter)),
         OurDecoder(RUNTIME_CLASS(CMime2Filter)),
         {},
         Tool("base64", "base64 -d -i in")},
        {"",
         "uudecode",
         OurEncoder(RUNTIME_CLASS(CUUEncodeFilter)),
         OurDecoder(RUNTIME_CLASS(CUUEncodeFilter)),
         {},
         Tool("uudecode", "{ echo 'begin 644 x'; cat in; echo end; } | uudecode -o /dev/stdout")},
    };
}
