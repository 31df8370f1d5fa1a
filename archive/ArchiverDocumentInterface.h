#pragma once

#include "platform/String.h"

class CArchiver;
class CTessaryFile;

// What an archive tells the document that shows it.
class IArchiverDocument
{
public:
    virtual void OnFileAdded(CTessaryFile* file) = 0;
    virtual void OnFileRemoved(CTessaryFile* file) = 0;
    virtual void OnFileChanged(CTessaryFile* file) = 0;
    // The file has been read or written, which may have told its size.
    virtual void OnFileUpdated(CTessaryFile* file) = 0;
    virtual void OnFileAttributesChanged(CTessaryFile* file) = 0;
    virtual void OnFileCommentChanged(CTessaryFile* file) = 0;
    virtual void OnFileOpenedAsArchive(CTessaryFile* file, bool opened) = 0;
    virtual void OnSubarchiveOpened(CTessaryFile* entry, CArchiver* nested) = 0;
    virtual void OnSubarchiveClosed(CTessaryFile* entry, CArchiver* nested) = 0;

protected:
    ~IArchiverDocument() = default;
};

// What an archive asks the document template of its format.
class IArcDocTemplate
{
public:
    // The name of the file type, as the New dialog shows it.
    virtual CString GetFileNewName() const = 0;

protected:
    ~IArcDocTemplate() = default;
};
