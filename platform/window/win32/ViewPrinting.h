#pragma once

#include "platform/os/win32/Win32.h"

class CDC;
class CPrintInfo;
class CView;

// The print loop of a view: its OnBeginPrinting, then OnPrint for each page of the range
// between StartPage and EndPage, and OnEndPrinting, all within one document of the device. `output` names a
// file to print into instead of the printer's port. False when the device refused the document or a page.
bool PrintViewPages(CView& view, CDC& dc, CPrintInfo& info, const char* title, const char* output = nullptr);
