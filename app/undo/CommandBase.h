#pragma once

#include "platform/RefPtr.h"
#include "platform/String.h"

class CTessaryFile;
class CUndoManager;

// One executed command of a document, kept in an undo list that can take it back and do it again.
class CCommandBase : public CObject
{
    DECLARE_DYNAMIC(CCommandBase)

public:
    explicit CCommandBase(UINT nameId) : m_nameId(nameId) {}

    // The first time: does what Redo does.
    virtual void Do() { Redo(); }
    virtual void Undo() {}
    virtual void Redo() {}
    virtual CString GetDefaultName() const { return "Typing"; }
    // From the string table, once.
    virtual CString GetName();
    virtual CString GetUndoText(bool& enabled);
    virtual CString GetRedoText(bool& enabled);

    CCommandBase* GetNewer() const { return m_newer; }
    CCommandBase* GetOlder() const { return m_older; }

private:
    friend class CUndoManager;

    CCommandBase* m_newer = nullptr;
    CCommandBase* m_older = nullptr;
    UINT m_nameId;
    CString m_name;
    bool m_nameLoaded = false;
};

// The archive operations' commands. Only renaming has a body.
class CNewFolderCommand : public CCommandBase
{
public:
    CNewFolderCommand() : CCommandBase(1) {}
};

class CNewSubarchiveCommand : public CCommandBase
{
public:
    CNewSubarchiveCommand() : CCommandBase(2) {}
};

class CPasteCommand : public CCommandBase
{
public:
    CPasteCommand() : CCommandBase(4) {}
};

class CDeleteCommand : public CCommandBase
{
public:
    CDeleteCommand() : CCommandBase(5) {}
};

class CCutCommand : public CCommandBase
{
public:
    CCutCommand() : CCommandBase(6) {}
};

class CAddCommand : public CCommandBase
{
public:
    CAddCommand() : CCommandBase(7) {}
};

class CPropertiesCommand : public CCommandBase
{
public:
    CPropertiesCommand() : CCommandBase(10) {}
};

class CRenameCommand : public CCommandBase
{
public:
    CRenameCommand(CTessaryFile* file, const CString& newName);
    ~CRenameCommand() override;

    void Undo() override;
    void Redo() override;

private:
    CRefPtr<CTessaryFile> m_file;
    CString m_oldName;
    CString m_newName;
};
