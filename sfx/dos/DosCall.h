/* The services of DOS, which the DOS stub reaches by interrupt and the 16-bit Windows stubs through the
 * kernel. */
#ifndef SFX_DOS_CALL_H
#define SFX_DOS_CALL_H

/* Functions, as values of AX. */
#define DOS_READ_KEY 0x0800
#define DOS_SELECT_DRIVE 0x0E00
#define DOS_GET_DRIVE 0x1900
#define DOS_SET_TRANSFER_AREA 0x1A00
#define DOS_MAKE_DIRECTORY 0x3900
#define DOS_REMOVE_DIRECTORY 0x3A00
#define DOS_CHANGE_DIRECTORY 0x3B00
#define DOS_OPEN 0x3D00
#define DOS_CLOSE 0x3E00
#define DOS_READ 0x3F00
#define DOS_WRITE 0x4000
#define DOS_DELETE 0x4100
#define DOS_SEEK_FROM_START 0x4200
#define DOS_SEEK_FROM_END 0x4202
#define DOS_GET_DEVICE_INFO 0x4400
#define DOS_GET_DIRECTORY 0x4700
#define DOS_EXIT 0x4C00
#define DOS_FIND_FIRST 0x4E00
#define DOS_FIND_NEXT 0x4F00
#define DOS_SET_FILE_TIME 0x5701
#define DOS_CREATE_NEW 0x5B00

#define DOS_FAILED (-1)

/* DX and the carry flag after the last call. */
extern unsigned g_dosDx;
extern int g_dosFailed;

/* Loads the registers, SI like CX. Returns AX, or DOS_FAILED when the function set the carry flag. */
int CallDos(unsigned ax, unsigned bx, unsigned cx, unsigned dx);

/* For the functions that take a path in DX. */
int CallDosWithPath(unsigned ax, unsigned cx, const char* path);

int IsDevice(int handle);

/* Drive and directory, in a buffer of PATH_CAPACITY. */
void GetCurrentPath(char* path);

#endif
