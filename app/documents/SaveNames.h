#pragma once

#include "platform/String.h"

// The rules by which a document's save proposes and completes a file name.

// From a document's title: before its last '.', then before the first blank, '#', '%', ';', '/' or '\', with
// the default extension (".zip") after it.
CString ProposeSaveName(const CString& title, const CString& defaultExtension);

// The extension of a template's filter text (".gz;.tgz" gives ".gz"): at most four characters.
CString GetDefaultExtension(const CString& filterExtension);

// The file dialog's patterns for the filter text: "*.gz;*.tgz".
CString MakeFilterPatterns(const CString& filterExtension);

// A name without an extension gets the default one; a self-extractor's three-letter extension becomes "exe".
CString CompleteSaveName(const CString& name, const CString& defaultExtension, bool makeExtractor);
