#pragma once

#include "dialogs/preferences/NewDocumentSample.h"

#include <memory>

class CDocManager;

// What the Preferences pages change in the running program beyond its settings. The application is one and
// hands itself to the sheet; without one the pages only write the settings.
class CPreferencesHost
{
public:
    // The document templates, of which the Associate page offers the archive types (CArchiveType); null when
    // there are none.
    virtual const CDocManager* GetPreferencesDocManager() const = 0;
    // The file types with their extensions registered with the shell again (or taken back), and whether the
    // browsers may open them without asking.
    virtual void RegisterFileTypes(bool registering, bool openIsSafe) = 0;
    // The shell extension's handlers registered (or taken back); the first argument counts for nothing.
    virtual void RegisterShellHandlers(bool ignored, bool registering) = 0;
    // Every view draws its names again (the setting of extensions changed).
    virtual void RedrawAllViews() = 0;
    // The main window's toolbars take buttons of this size.
    virtual void SetToolbarButtonSize(int size) = 0;
    // A new sample of archive windows for the New page; null when the program has none.
    virtual std::unique_ptr<CNewDocumentSample> CreateNewDocumentSample() = 0;

protected:
    ~CPreferencesHost() = default;
};
