#pragma once

#include "platform/String.h"
#include "platform/Types.h"

#include <memory>

class CArchiverFile;
class CProgressManager;
struct CRuntimeClass;
class CTessaryFile;
class CWnd;

// An archive that the extract wizard holds open in a document of the program's.
class CWizardDocument
{
public:
    virtual ~CWizardDocument() = default;

    virtual CArchiverFile* GetRootFolder() const = 0;
    // Extracts the whole archive into the folder: its contents, not a folder named after it.
    virtual void ExtractAllTo(CTessaryFile* destination, CProgressManager* progress) = 0;
};

// What the extract wizard needs of the program: its documents, which read an archive as its windows do, and its
// progress, which shows errors and questions.
class CWizardHost
{
public:
    // The archive at path, recognised as format at offset, read into a new document; null when it could not be
    // read, which has been shown. Errors that the document does not show are thrown.
    virtual std::unique_ptr<CWizardDocument> OpenDocument(const CString& path, const CRuntimeClass* format,
                                                          FileSize offset, CProgressManager* progress) = 0;
    // Progress without a window of its own: it cannot be cancelled, but errors and questions show over owner.
    virtual std::unique_ptr<CProgressManager> CreateQuietProgress(CWnd* owner) = 0;

protected:
    ~CWizardHost() = default;
};
