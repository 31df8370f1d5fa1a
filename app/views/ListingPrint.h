#pragma once

#include "platform/String.h"

class CDocument;

// Printing an archive's listing without the print dialog, as the shell's print and print-to commands do.

// The printer that such a print goes to while it runs; empty for the default printer.
const CString& GetDirectPrinter();
// Prints the listing of the document's archive, on the named printer or the default one, whether its window
// is shown or not.
void PrintListingDirect(CDocument* document, const CString& printer);
