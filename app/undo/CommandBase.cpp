#include "app/undo/CommandBase.h"

#include "framework/files/TessaryFile.h"

IMPLEMENT_DYNAMIC(CCommandBase, CObject)

CString CCommandBase::GetName()
{
    if (!m_nameLoaded)
    {
        m_name = LoadResourceString(m_nameId);
        m_nameLoaded = true;
    }
    return m_name;
}

CString CCommandBase::GetUndoText(bool& enabled)
{
    enabled = true;
    return FormatText("Undo %s", GetName().GetString());
}

CString CCommandBase::GetRedoText(bool& enabled)
{
    enabled = true;
    return FormatText("Redo %s", GetName().GetString());
}

CRenameCommand::CRenameCommand(CTessaryFile* file, const CString& newName)
    : CCommandBase(10), m_file(file), m_oldName(file->GetName()), m_newName(newName)
{
}

CRenameCommand::~CRenameCommand() = default;

void CRenameCommand::Undo()
{
    m_file->Rename(m_oldName);
}

void CRenameCommand::Redo()
{
    m_file->Rename(m_newName);
}
