#include "sfx/engine/Extraction.h"

#include "sfx/engine/ArchiveFile.h"
#include "sfx/engine/BitReader.h"
#include "sfx/engine/Decryption.h"
#include "sfx/engine/Inflate.h"
#include "sfx/engine/OutputPath.h"
#include "sfx/engine/OutputWindow.h"
#include "sfx/engine/Text.h"
#include "sfx/engine/UserInterface.h"

#define METHOD_STORED 0
#define METHOD_DEFLATED 8
#define FLAG_ENCRYPTED 0x01

/* The main program keeps this flag on members that another archiver encrypted with it, because their password
 * is checked against the time. It repeats CRC and sizes behind their data, but the header has them as well.
 */
#define FLAG_DESCRIPTOR 0x08
#define DESCRIPTOR_SIZE 16

typedef struct
{
    U8 signature[4];
    U8 version[2];
    U8 flags[2];
    U8 method[2];
    U8 time[2];
    U8 date[2];
    U8 crc[4];
    U8 compressedSize[4];
    U8 size[4];
    U8 nameLength[2];
    U8 extraLength[2];
} LocalHeader;

/* The member at hand. */
static U32 headerOffset;
static LocalHeader header;
static char name[MAX_NAME_LENGTH + 1];

static unsigned filesWritten;
static int stopped;

static int IsLocalHeader(void)
{
    return ReadU16(header.signature) == SFX_LOCAL_HEADER_LOW &&
           ReadU16(header.signature + 2) == SFX_LOCAL_HEADER_HIGH;
}

static U32 DataOffset(void)
{
    return headerOffset + sizeof header + ReadU16(header.nameLength) + ReadU16(header.extraLength);
}

/* 0 when the sizes wrap around, which would send the walk in circles. */
static U32 NextHeaderOffset(void)
{
    U32 next = DataOffset() + ReadU32(header.compressedSize);
    if (header.flags[0] & FLAG_DESCRIPTOR)
        next += DESCRIPTOR_SIZE;
    if (next < DataOffset() || next <= headerOffset)
        return 0;
    return next;
}

#ifdef SFX_SINGLE
static U32 SumEntrySizes(unsigned firstHeader)
{
    U32 total = 0;
    headerOffset = firstHeader;
    do
    {
        SeekArchive(headerOffset);
        if (ReadBytes(g_ownFile, &header, sizeof header) != sizeof header || !IsLocalHeader())
            break;
        total += ReadU32(header.size);
        headerOffset = NextHeaderOffset();
    } while (headerOffset);
    return total;
}
#endif

/* Reads the header and as much of the name as fits; false behind the last member. */
static int ReadLocalHeader(void)
{
    unsigned length;
    SeekArchive(headerOffset);
    ReadArchiveExactly(header.signature, sizeof header.signature);
    if (!IsLocalHeader())
        return 0;
    ReadArchiveExactly((U8*)&header + sizeof header.signature, sizeof header - sizeof header.signature);

    length = ReadU16(header.nameLength);
    if (length > MAX_NAME_LENGTH)
        length = MAX_NAME_LENGTH;
    ReadArchiveExactly((U8*)name, length);
    name[length] = 0;
    return 1;
}

static const char* NamePart(void)
{
    const char* part = name + TextLength(name);
    while (part != name && part[-1] != '/')
        part--;
    return part;
}

/* Makes the bit reader deliver the member's plain data; false when the user gives up on the password. */
static int OpenMemberData(void)
{
    U32 size = ReadU32(header.compressedSize);
    if (size)
        SeekArchive(DataOffset());
    StartInput(size);
#ifdef SFX_FULL
    if (header.flags[0] & FLAG_ENCRYPTED)
        return CheckPassword(header.flags[0] & FLAG_DESCRIPTOR ? header.time[1] : header.crc[3]);
#endif
    return 1;
}

static void DecodeMember(SfxFile file)
{
    int result;
    StartFileOutput(file);
    if (ReadU16(header.method) == METHOD_DEFLATED)
        result = InflateStream();
    else
        result = CopyStoredEntry(ReadU32(header.size));
    if (result != INFLATE_OK || !IsOutputIntact(ReadU32(header.crc)))
        WarnNotVerified(name);
    filesWritten++;
}

static void ExtractFile(int overwrite)
{
    SfxFile file = OpenForUpdate(g_outputPath);
    int replacing = file != NO_FILE;
    if (!replacing && (file = CreateNewFile(g_outputPath)) == NO_FILE)
    {
        AskCreateFailed(name);
        return;
    }
    if (!replacing || overwrite || AskReplace(name))
    {
        /* An existing file keeps its contents until the password is known. */
        stopped = !OpenMemberData();
        if (!stopped)
        {
            if (replacing)
                TruncateFile(file);
            DecodeMember(file);
        }
        if (!replacing)
            SetDosFileTime(file, ReadU16(header.date), ReadU16(header.time));
    }
    CloseFile(file);
}

static void ExtractMember(int overwrite)
{
    const char* namePart = NamePart();
    unsigned method = ReadU16(header.method);
    int isFolder = namePart != name && !*namePart;

    ShowMember(namePart);
    if (ReadU16(header.nameLength) > MAX_NAME_LENGTH || !PrepareOutputPath(name))
        AskCreateFailed(name);
    else if (!isFolder && (method == METHOD_STORED || method == METHOD_DEFLATED))
        ExtractFile(overwrite);
}

unsigned ExtractAll(const char* destination, int overwrite)
{
    int firstHeader;
    U32 next;

    PrepareDestination(destination);
    firstHeader = FindSignature(SFX_LOCAL_HEADER_LOW, SFX_LOCAL_HEADER_HIGH);
    if (firstHeader < 0)
        FatalMessageId(IDS_SFX_INTERNAL_ERROR);
#ifdef SFX_SINGLE
    StartProgress(SumEntrySizes((unsigned)firstHeader));
#endif

    filesWritten = 0;
    stopped = 0;
    for (headerOffset = (unsigned)firstHeader; !stopped && ReadLocalHeader(); headerOffset = next)
    {
        next = NextHeaderOffset();
        if (!next)
            FatalMessageId(IDS_SFX_READ_ERROR);
        ExtractMember(overwrite);
    }

#ifdef SFX_FULL
    RewindArchive();
#endif
#ifdef SFX_HAS_SETTINGS
    EndProgress();
#endif
    return filesWritten;
}
