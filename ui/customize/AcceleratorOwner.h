#pragma once

#include "platform/RefPtr.h"
#include "ui/commands/AcceleratorTable.h"

class CCommandInfo;
class CFrameWnd;

// The keys of a frame as the Keyboard page edits them.
class CAcceleratorOwner
{
public:
    virtual ~CAcceleratorOwner() = default;

    // A copy for the caller; null when the frame has no table.
    virtual CRefPtr<CAcceleratorTable> GetAcceleratorTable() = 0;
    virtual CCommandInfo* FindCommandForKey(const ACCEL& key) = 0;
    virtual void AddKey(UINT commandId, const ACCEL& key) = 0;
    virtual void RemoveKey(const ACCEL& key) = 0;
    // Drops the edits and loads the frame's accelerator resource again.
    virtual void ResetAccelerators() = 0;
};

// A frame's live table: every edit rebuilds the handle that the frame translates keys with.
class CFrameAccelerators : public CAcceleratorOwner
{
public:
    CFrameAccelerators(CFrameWnd* frame, UINT resourceId);
    ~CFrameAccelerators() override;

    CRefPtr<CAcceleratorTable> GetAcceleratorTable() override;
    CCommandInfo* FindCommandForKey(const ACCEL& key) override;
    void AddKey(UINT commandId, const ACCEL& key) override;
    void RemoveKey(const ACCEL& key) override;
    void ResetAccelerators() override;

private:
    CAcceleratorTable& Edited();
    void Install();

    CFrameWnd* m_frame;
    UINT m_resourceId;
    CRefPtr<CAcceleratorTable> m_edited;
    HACCEL m_installed = nullptr;
};
