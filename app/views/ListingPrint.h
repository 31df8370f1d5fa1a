#pragma once

#include "platform/String.h"

class CDocument;
class CPrintDialog;
class CWnd;

// Printing an archive's listing without the print dialog, as the shell's print and print-to commands do, and
// the printer that Print Setup chooses for every print after it.

// The printer that such a print goes to while it runs; empty for the chosen or the default printer.
const CString& GetDirectPrinter();
// Prints the listing of the document's archive, on the named printer or the chosen one, whether its window
// is shown or not.
void PrintListingDirect(CDocument* document, const CString& printer);

// Print Setup: the printer and its settings chosen there serve every later print.
void RunPrintSetup(CWnd* owner);
// The chosen printer's name, empty before Print Setup has chosen one.
CString GetChosenPrinter();
// Gives the dialog the chosen printer and its settings, so that it offers them first.
void OfferChosenPrinter(CPrintDialog& dialog);
// A device context for the chosen printer, the caller's to delete; null when none is chosen.
HDC CreateChosenPrinterDC();
