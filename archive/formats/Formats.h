#pragma once

// Registers the formats that the program recognises. UnregisterArchiverClasses undoes it.
void RegisterArchiveFormats();
