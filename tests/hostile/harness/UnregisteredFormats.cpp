#include "tests/hostile/harness/UnregisteredFormats.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/Formats.h"
#include "archive/formats/arc/ArcArchiver.h"
#include "archive/formats/bzip2/BZipArchiver.h"
#include "archive/formats/cab/CabArchiver.h"
#include "archive/formats/compactpro/CompactProArchiver.h"
#include "archive/formats/macbinary/MacBinaryArchiver.h"
#include "archive/formats/pack/PackArchiver.h"
#include "archive/formats/packit/PackitArchiver.h"
#include "archive/formats/quorlen/QuorlenArchiver.h"
#include "tests/hostile/harness/ArchiveExercise.h"

namespace
{

// MacBinary's signature is a zero byte at the start, which many files have: it comes last of those at the
// start, so that the others are tried first.
const CRuntimeClass* const kByDescriptor[] = {
    RUNTIME_CLASS(CArcArchiver),     RUNTIME_CLASS(CBZipArchiver),      RUNTIME_CLASS(CCabArchiver),
    RUNTIME_CLASS(CQuorlenArchiver), RUNTIME_CLASS(CMacBinaryArchiver),
};

// Pack's and Packit's descriptors name four blanks, which their own signature tests never accept: the bytes
// that those tests look for stand in for them. Shar's handler is pack's under another name. Quorlen's test
// accepts no file, so it has no seed.
constexpr FormatSignature kPackBegin = {4, 0x62656769}; // "begi"
constexpr FormatSignature kPackitStart = {2, 0x1F9F};
// Compact Pro's stands two bytes into the file, where its descriptor's would be looked for at the start: the
// archive's first four bytes, with the volume numbers of a single-volume archive, stand in for it.
constexpr FormatSignature kCompactProStarts[] = {{4, 0x0101C003}, {4, 0x0201C003}};

constexpr SampleArchive kSamples[] = {
    {"arc_tool", "arc a x.arc text.txt folder/noise.bin >/dev/null && mv x.arc $out"},
    {"bzip2_tool", "bzip2 -c text.txt >$out"},
    {.name = "bzip2_ours", .writer = RUNTIME_CLASS(CBZipArchiver), .methodCode = 'h'},
    {"cab_stored", "gcab -c $out text.txt folder/noise.bin folder/empty"},
    {"cab_mszip", "gcab -cz $out text.txt folder/noise.bin"},
    // Pack's signature test takes only a member that begins like a line of uuencoded text.
    {"pack_printf", "printf 'begin 644 a.txt\\nM%s\\nend\\n' $(printf 'A%.0s' $(seq 60)) >$out"},
    {.name = "packit_ours", .writer = RUNTIME_CLASS(CPackitArchiver)},
    // A MacBinary II header, then the data fork.
    {"macbinary_python",
     "python3 -c 'import sys; d=open(\"text.txt\",\"rb\").read(); h=bytearray(128); h[1]=8; h[2:10]=b\"text.txt\"; "
     "h[65:73]=b\"TEXTttxt\"; h[83:87]=len(d).to_bytes(4,\"big\"); h[122]=129; h[123]=129; "
     "sys.stdout.buffer.write(bytes(h)+d+bytes(-len(d)%128))' >$out"},
    // A folder and a file in it, whose data fork is stored (run-length coding leaves bytes other than 0x81).
    {"compactpro_python",
     "python3 -c 'import sys; d=open(\"text.txt\",\"rb\").read().replace(b\"\\x81\",b\"\"); "
     "b=lambda v,n: v.to_bytes(n,\"big\"); "
     "r=b(0,1)+b(8,4)+b\"TEXTttxt\"+bytes(8)+bytes(6)+b(0,2)+b(0,4)+b(len(d),4)+b(0,4)+b(len(d),4); "
     "e=b(0x80|3,1)+b\"dir\"+b(1,2)+b(8,1)+b\"text.txt\"+r; "
     "sys.stdout.buffer.write(b\"\\x01\\x01\\xc0\\x03\"+b(8+len(d),4)+d+bytes(4)+b(2,2)+b(0,1)+e)' >$out"},
};

} // namespace

CUnregisteredFormatsScope::CUnregisteredFormatsScope()
{
    UnregisterArchiverClasses();
    for (const CRuntimeClass* format : kByDescriptor)
        RegisterArchiverFromDescriptor(format);
    RegisterArchiverClass(kPackBegin, true, RUNTIME_CLASS(CPackArchiver));
    RegisterArchiverClass(kPackitStart, true, RUNTIME_CLASS(CPackitArchiver));
    for (const FormatSignature& signature : kCompactProStarts)
        RegisterArchiverClass(signature, true, RUNTIME_CLASS(CCompactProArchiver));
}

CUnregisteredFormatsScope::~CUnregisteredFormatsScope()
{
    UnregisterArchiverClasses();
    RegisterArchiveFormats();
}

std::string ExerciseUnregisteredArchive(std::string_view bytes)
{
    const CUnregisteredFormatsScope formats;
    return ExerciseArchive(bytes);
}

std::span<const SampleArchive> GetUnregisteredSampleArchives()
{
    return kSamples;
}
