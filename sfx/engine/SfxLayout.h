/* What lies between a stub and its archive, and how far a stub looks for it. The main program writes this
 * layout and the stubs read it, so both include this header; the tests read its numbers too. Plain C89 for
 * bcc: no types but bytes, every number little-endian.
 */
#ifndef SFX_LAYOUT_H
#define SFX_LAYOUT_H

/* A stub starts its search at its own first byte. It must therefore never hold the four bytes of a signature
 * in a row, so it handles them as two 16-bit halves, low half first. */
#define SFX_SIGNATURE_SIZE 4
#define SFX_SETTINGS_MAGIC_LOW 0x414A
#define SFX_SETTINGS_MAGIC_HIGH 0x4156
#define SFX_LOCAL_HEADER_LOW 0x4B50
#define SFX_LOCAL_HEADER_HIGH 0x0403

/* Bytes of the own file that a stub examines. A signature must begin SFX_SIGNATURE_SIZE bytes before. */
#define SFX_SEARCH_LIMIT_16 20000
#define SFX_SEARCH_LIMIT_32 30000

/* In front of the deflated settings block. Both numbers are of the inflated block. */
typedef struct
{
    unsigned char magic[4];
    unsigned char crc[4];
    unsigned char size[4];
} SfxHeader;

#define SFX_STR_GREETING 0
#define SFX_STR_NOTICE 1
#define SFX_STR_ABOUT 2
#define SFX_STR_MAIN_TEXT 3
#define SFX_STR_DIRECTORY 4
#define SFX_STR_COMMAND 5
#define SFX_STR_WAIT_MODULE 6
/* Its data run to the end of the block; its offset is 0 when there is no icon. */
#define SFX_STR_ICON 7
#define SFX_STRING_COUNT 8

/* The inflated block starts so; its strings follow. Offsets count from the start of the block. */
typedef struct
{
    unsigned char flags[4];
    unsigned char destinationKind[4];
    unsigned char stringOffsets[SFX_STRING_COUNT][4];
    unsigned char reserved[4];
} SfxSettings;

#define SFX_AUTO_EXTRACT 0x01
#define SFX_USE_CTL3D 0x02
#define SFX_OVERWRITE 0x04
#define SFX_DELETE_TEMP 0x08
#define SFX_ALLOW_DIR_CHANGE 0x10

/* Any other kind of destination is the current directory. */
#define SFX_DEST_CURRENT 0
#define SFX_DEST_TEMP 1
#define SFX_DEST_OWN_DIR 2
#define SFX_DEST_NEW_TEMP 3
#define SFX_DEST_PATH 4

#endif
