#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/Sync.h"

class CCommandBase;
class CDocument;

// The undo list of one document: the commands done, newest first, at most the limit plus one of them, with
// the place where Undo and Redo act. Its change count marks the document modified while done commands remain.
class CUndoManager : public CObject
{
public:
    explicit CUndoManager(CDocument* owner) : m_owner(owner) {}
    ~CUndoManager() override;
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;

    // Takes the command and does it.
    void AddCommand(CCommandBase* command);
    void Undo();
    void Redo();
    bool CanUndo() const { return m_undo != nullptr; }
    bool CanRedo() const { return m_redo != nullptr; }
    CString GetUndoMenuText(bool& enabled) const;
    CString GetRedoMenuText(bool& enabled) const;
    int GetCount() const { return m_count; }
    CCommandBase* GetNewest() const { return m_newest; }
    CCommandBase* GetUndoPosition() const { return m_undo; }
    CCommandBase* GetRedoPosition() const { return m_redo; }
    int GetChangeCount() const { return m_changes; }

    virtual void BeginNesting();
    virtual void EndNesting();
    virtual void ResetNesting() { m_changes = 0; }

private:
    void Remove(CCommandBase* command);

    CCommandBase* m_oldest = nullptr;
    CCommandBase* m_newest = nullptr;
    int m_count = 0;
    int m_limit = 2;
    CCommandBase* m_undo = nullptr;
    CCommandBase* m_redo = nullptr;
    CDocument* m_owner;
    int m_changes = 0;
    CCriticalSection m_lock;
};
