// The ids of the self-extractor stubs among the program's resources of type "EXTRACTER".
#pragma once

#define IDR_SFX_W16_MINI 139
#define IDR_SFX_DOS 142
#define IDR_SFX_W16_SINGLE 143
#define IDR_SFX_W32_SINGLE 144
#define IDR_SFX_W32_FULL 145
#define IDR_SFX_W32_SINGLE_DIR 147
#define IDR_SFX_W32_FULL_DIR 148
#define IDR_SFX_W16_FULL 149
#define IDR_SFX_W16_FULL_DIR 150
#define IDR_SFX_W16_SINGLE_DIR 151
