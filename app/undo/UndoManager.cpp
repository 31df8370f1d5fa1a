/*
 * Keeps the commands in a doubly linked list from oldest to newest, with two positions in it: the
 * command that the next Undo takes back and the one that the next Redo repeats. Undo and Redo move
 * these positions and leave the list alone. A command is deleted when the list is trimmed, when a
 * new command displaces undone ones, or when the manager itself goes.
 */
#include "app/undo/UndoManager.h"

#include "app/undo/CommandBase.h"
#include "platform/window/win32/Document.h"

CUndoManager::~CUndoManager()
{
    while (m_newest)
        Remove(m_newest);
}

void CUndoManager::Remove(CCommandBase* command)
{
    // A position on the command moves past it, so that it never names a deleted command.
    if (m_undo == command)
        m_undo = command->m_older;
    if (m_redo == command)
        m_redo = command->m_newer;
    if (command->m_newer)
        command->m_newer->m_older = command->m_older;
    else
        m_newest = command->m_older;
    if (command->m_older)
        command->m_older->m_newer = command->m_newer;
    else
        m_oldest = command->m_newer;
    --m_count;
    delete command;
}

void CUndoManager::AddCommand(CCommandBase* command)
{
    // Trimming comes before the new command is linked in, so with a limit of 2 a fourth command
    // drops the first and three remain.
    while (m_count > m_limit)
        Remove(m_oldest);
    // What was undone can no longer be redone.
    while (m_newest && m_newest != m_undo)
        Remove(m_newest);
    command->m_older = m_newest;
    command->m_newer = nullptr;
    if (m_newest)
        m_newest->m_newer = command;
    else
        m_oldest = command;
    m_newest = command;
    m_undo = command;
    m_redo = nullptr;
    ++m_count;
    command->Do();
    BeginNesting();
}

void CUndoManager::Undo()
{
    CCommandBase* command = m_undo;
    if (!command)
        return;
    command->Undo();
    EndNesting();
    m_redo = command;
    m_undo = command->m_older;
}

void CUndoManager::Redo()
{
    CCommandBase* command = m_redo;
    if (!command)
        return;
    command->Redo();
    BeginNesting();
    m_undo = command;
    m_redo = command->m_newer;
}

CString CUndoManager::GetUndoMenuText(bool& enabled) const
{
    if (m_undo)
        return m_undo->GetUndoText(enabled);
    enabled = false;
    return "Can't &Undo";
}

CString CUndoManager::GetRedoMenuText(bool& enabled) const
{
    if (m_redo)
        return m_redo->GetRedoText(enabled);
    enabled = false;
    return "Can't &Redo";
}

void CUndoManager::BeginNesting()
{
    if (m_changes++ == 0 && m_owner)
        m_owner->SetModifiedFlag(true);
}

void CUndoManager::EndNesting()
{
    // Trimming does not lower the count. After four commands with a limit of 2, undoing the three
    // that are kept leaves 1, so the document stays modified because the dropped command is still
    // in effect.
    if (--m_changes == 0 && m_owner)
        m_owner->SetModifiedFlag(false);
}
