#include "bench/Codecs.h"

#include "bench/Imploder.h"
#include "bench/LharcWrappers.h"
#include "codecs/arj/Arj1Filter.h"
#include "codecs/text/MimeFilters.h"
#include "codecs/text/SixBitLineFilter.h"
#include "codecs/deflate/Zip8Filter.h"
#include "codecs/lzh/Lharc4Filter.h"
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
    const CRuntimeClass* const lharc = RUNTIME_CLASS(CLharc4Filter);
    const CRuntimeClass* const arj = RUNTIME_CLASS(CArj1Filter);
    const Coder jlha = Tool("jlha", "{ jlha co5q x.lzh in && cat x.lzh; rm -f x.lzh; }");
    const Coder lhasa = Tool("lhasa", "lhasa pq in", InLharcArchive("-lh5-"));
    const Coder arjEncoder =
        Tool("arj -m1", "{ arj a -m1 -y x.arj in >/dev/null && cat x.arj; rm -f x.arj; }");
    const Coder arjDecoder =
        Tool("arj", "{ mv in x.arj && arj e -y x.arj >/dev/null && cat x; rm -f x x.arj; }", InArjArchive(1));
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
        // The tools write whole archives, whose headers count for little. They decode what we encode.
        {"-lh5-", "", OurEncoder(lharc), {}, {jlha}, lhasa},
        {"", "un-lh5-", OurEncoder(lharc), OurDecoder(lharc), {}, lhasa},
        {"arj 1", "", OurEncoder(arj), {}, {arjEncoder}, arjDecoder},
        {"", "unarj 1", OurEncoder(arj), OurDecoder(arj), {}, arjDecoder},
    };
}
