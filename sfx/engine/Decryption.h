/* The traditional PKWARE cipher, in the full builds. */
#ifndef SFX_DECRYPTION_H
#define SFX_DECRYPTION_H

#include "sfx/engine/Config.h"

#define PASSWORD_CAPACITY 50

/* Kept from member to member, so that an archive with one password asks once. */
extern char g_password[PASSWORD_CAPACITY];

/* Takes the encryption header from the bit reader and asks for passwords until the header's last byte
 * decrypts to the check byte; the bit reader then decrypts. False when the user gives up. */
int CheckPassword(unsigned checkByte);

unsigned DecryptByte(unsigned byte);

#endif
