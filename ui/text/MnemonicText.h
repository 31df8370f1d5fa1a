#pragma once

#include "platform/String.h"
#include "platform/window/win32/DC.h"

// Texts with '&' before their mnemonic character, as menus and buttons show them.

// Where the first '&' within `length` bytes is, stepping by whole characters; `length` when there is none.
int FindMnemonic(const char* text, int length);
// Removes every '&' (both of a doubled one) and returns the new length.
int StripAmpersands(CString& text);
// The character after the first '&', in upper case; 0 without one.
char GetMnemonicChar(const char* text);

constexpr UINT kMnemonicCenter = 0x0001;
constexpr UINT kMnemonicRight = 0x0002;
constexpr UINT kMnemonicVCenter = 0x0004;
constexpr UINT kMnemonicMeasure = 0x0400;
// Draws the text with its mnemonic underlined, aligned in the rectangle (bottom-aligned unless centred);
// with kMnemonicMeasure only sets the rectangle to the text's size. Returns the text's height. Length -1 is
// the whole text.
int DrawMnemonicText(CDC& dc, const char* text, int length, RECT& rect, UINT flags);
// Engraved, as a disabled item.
void DrawDisabledMnemonicText(CDC& dc, const char* text, RECT& rect, UINT flags);

// Shortens the text to the width with "..." at its end; a text that fits is left alone.
void EllipsizeText(CString& text, int maximumWidth, CDC& dc);
// The same in a buffer with room for three more characters. Returns the width of the result.
int EllipsizeTextBuffer(char* buffer, int maximumWidth, CDC& dc);

// "Alt+", "Ctrl+" and "Shift+" as the accelerator's flags ask, in that order.
CString GetAcceleratorModifierText(const ACCEL& accelerator);
// What GetKeyNameText takes for a virtual key: its scan code, with the extended-key bit for the keys that have it.
LONG GetKeyNameParameter(UINT virtualKey);
// The modifiers and the key's name: the system's for a virtual key, else the character.
CString GetAcceleratorText(const ACCEL& accelerator);
