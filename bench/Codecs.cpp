#include "bench/Codecs.h"

#include "bench/Imploder.h"
#include "bench/LharcWrappers.h"
#include "bench/UnixCompressors.h"
#include "codecs/arj/Arj1Filter.h"
#include "codecs/bzip2/BZipFilter.h"
#include "codecs/lzw/CompressFilter.h"
#include "codecs/mscompress/MSCompressFilter.h"
#include "codecs/text/MimeFilters.h"
#include "codecs/text/SixBitLineFilter.h"
#include "codecs/deflate/Zip8Filter.h"
#include "codecs/lzh/Lharc4Filter.h"
#include "codecs/zip/Zip1Filter.h"
#include "codecs/zip/Zip6Filter.h"
#include "framework/filters/IdentityFilter.h"

namespace
{

constexpr int kLibdeflateBestLevel = 12;
constexpr int kToolLevels[] = {1, 3, 5, 7, 9};

Reference Zlib()
{
    Reference zlib{{}, ZlibInflate()};
    for (int level = 1; level <= 9; ++level)
        zlib.encoders.push_back(ZlibDeflate(level));
    return zlib;
}

Reference Libdeflate()
{
    Reference libdeflate{{}, LibdeflateDecompress()};
    for (int level = 1; level <= kLibdeflateBestLevel; ++level)
        libdeflate.encoders.push_back(LibdeflateCompress(level));
    return libdeflate;
}

// 7-Zip's own deflate, which has nothing in common with zlib's.
Reference SevenZipDeflate()
{
    Reference sevenZip{{}, Tool("7z", "7z x -so in", InZipArchive(8))};
    for (int level : kToolLevels)
    {
        const std::string option = "-mx=" + std::to_string(level);
        sevenZip.encoders.push_back(
            Tool("7z " + option, "rm -f a.zip && 7z a -tzip " + option + " a.zip in > /dev/null && cat a.zip",
                 {}, FromZipArchive));
    }
    return sevenZip;
}

// Leaves out the tools where they cannot run, and the codecs that have no reference left.
std::vector<Codec> WithoutMissing(std::vector<Codec> codecs)
{
    for (Codec& codec : codecs)
    {
        for (Reference& reference : codec.references)
            std::erase_if(reference.encoders, [](const Coder& encoder) { return !encoder; });
        std::erase_if(codec.references, [](const Reference& reference) {
            return reference.encoders.empty() && !reference.decoder;
        });
    }
    std::erase_if(codecs, [](const Codec& codec) { return codec.references.empty(); });
    return codecs;
}

} // namespace

std::vector<Codec> GetCodecs()
{
    const CRuntimeClass* const deflate = RUNTIME_CLASS(CZip8Filter);
    const CRuntimeClass* const shrink = RUNTIME_CLASS(CZip1Filter);
    const CRuntimeClass* const store = RUNTIME_CLASS(CIdentityFilter);
    const std::vector<Reference> deflaters = {Zlib(), Libdeflate(), SevenZipDeflate()};
    // The data to inflate is zlib's default level.
    const std::vector<Reference> inflaters = {
        {{ZlibDeflate(6)}, ZlibInflate()}, {{}, LibdeflateDecompress()}, {{}, SevenZipDeflate().decoder}};
    // unzip gives up on our shrunk data after a megabyte or two.
    const Coder unshrinkTool = Tool("7z", "7z x -so in", InZipArchive(1));
    const Coder explodeTools[] = {Tool("unzip", "unzip -p in", InZipArchive(6)),
                                  Tool("7z", "7z x -so in", InZipArchive(6))};
    const CRuntimeClass* const lharc = RUNTIME_CLASS(CLharc4Filter);
    const CRuntimeClass* const arj = RUNTIME_CLASS(CArj1Filter);
    const Coder jlha = Tool("jlha", "{ jlha co5q x.lzh in && cat x.lzh; rm -f x.lzh; }");
    const Coder lhasa = Tool("lhasa", "lhasa pq in", InLharcArchive("-lh5-"));
    const Coder arjEncoder =
        Tool("arj -m1", "{ arj a -m1 -y x.arj in >/dev/null && cat x.arj; rm -f x.arj; }");
    const Coder arjDecoder =
        Tool("arj", "{ mv in x.arj && arj e -y x.arj >/dev/null && cat x; rm -f x x.arj; }", InArjArchive(1));
    // The tools of Unix and of DOS setup disks, on whole files.
    const CRuntimeClass* const compress = RUNTIME_CLASS(CCompressFilter);
    // -f, or compress fails where its output is the larger.
    const Reference compressTools{{Tool("compress", "compress -f -c < in", {}, FromCompressFile)},
                                  Tool("uncompress", "uncompress -c < in", InCompressFile())};
    const CRuntimeClass* const szdd = RUNTIME_CLASS(CMSCompressFilter);
    const Reference szddTools{
        {Tool("mscompress", "{ rm -f in_ && mscompress in && cat in_; rm -f in_; }", {}, FromSZDDFile)},
        Tool("msexpand", "msexpand < in", InSZDDFile())};
    // Without an option our encoder takes the smallest blocks; bzip2's own default is the largest.
    const CRuntimeClass* const bzip = RUNTIME_CLASS(CBZipFilter);
    const std::vector<Reference> bzippers = {
        {{Libbz2Compress(1)}, Libbz2Decompress()},
        {{Tool("bzip2 -1", "bzip2 -1 -c in", {}, FromBZipFile)}, Tool("bzip2", "bzip2 -dc in", InBZipFile())}};
    const std::vector<Reference> bunzippers = {{{Libbz2Compress(9)}, Libbz2Decompress()},
                                               {{}, Tool("bzip2", "bzip2 -dc in", InBZipFile())}};
    return WithoutMissing({
        {"deflate", "", OurEncoder(deflate), {}, deflaters},
        {"deflate best", "", OurEncoder(deflate, CLZSSFilter::kBestLevel), {}, deflaters},
        {"", "inflate", {}, OurDecoder(deflate), inflaters},
        {"", "unshrink", OurEncoder(shrink), OurDecoder(shrink), {{{}, unshrinkTool}}},
        {"",
         "explode",
         OurEncoder(RUNTIME_CLASS(CImploder)),
         OurDecoder(RUNTIME_CLASS(CZip6Filter)),
         {{{}, explodeTools[0]}, {{}, explodeTools[1]}}},
        {"CRC-32", "", OurCRC32(), {}, {{{ZlibCRC32()}}}},
        {"store", "unstore", OurEncoder(store), OurDecoder(store), {{{PlainCopy()}, PlainCopy()}}},

        // Text encodings, decoded beside the tools of mail and news. Our base64 has CR LF line ends.
        {"",
         "base64 decode",
         OurEncoder(RUNTIME_CLASS(CMime2Filter)),
         OurDecoder(RUNTIME_CLASS(CMime2Filter)),
         {{{}, Tool("base64", "base64 -d -i in")}}},
        {"",
         "uudecode",
         OurEncoder(RUNTIME_CLASS(CUUEncodeFilter)),
         OurDecoder(RUNTIME_CLASS(CUUEncodeFilter)),
         {{{}, Tool("uudecode", "{ echo 'begin 644 x'; cat in; echo end; } | uudecode -o /dev/stdout")}}},
        // The tools write whole archives, whose headers count for little. They decode what we encode.
        {"-lh5-", "", OurEncoder(lharc), {}, {{{jlha}, lhasa}}},
        {"", "un-lh5-", OurEncoder(lharc), OurDecoder(lharc), {{{}, lhasa}}},
        {"arj 1", "", OurEncoder(arj), {}, {{{arjEncoder}, arjDecoder}}},
        {"", "unarj 1", OurEncoder(arj), OurDecoder(arj), {{{}, arjDecoder}}},

        // What the tools wrote is what we decode.
        {"compress", "", OurEncoder(compress), {}, {compressTools}},
        {"", "uncompress", OurEncoder(compress), OurDecoder(compress), {compressTools}},
        {"SZDD", "", OurEncoder(szdd), {}, {szddTools}},
        {"", "SZDD expand", OurEncoder(szdd), OurDecoder(szdd), {szddTools}},
        {"bzip2", "", OurEncoder(bzip), {}, bzippers},
        {"", "bunzip2", OurEncoder(bzip), OurDecoder(bzip), bunzippers},
    });
}
