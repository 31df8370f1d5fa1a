#pragma once

#include "platform/Types.h"

constexpr UINT kMessageOkCancel = 0x01;
constexpr UINT kMessageIconExclamation = 0x30;

constexpr int kButtonOk = 1;

// Shows a message in the way the application has chosen, and gives the id of the button pressed.
int AfxMessageBox(const char* text, UINT type = 0, UINT helpId = 0);

// Replaces the system's message box, as the application and the tests do. Returns the previous handler.
using MessageBoxHandler = int (*)(const char* text, UINT type, UINT helpId);
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
