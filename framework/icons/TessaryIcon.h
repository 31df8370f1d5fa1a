#pragma once

#include "platform/RefPtr.h"
#include "platform/Types.h"

// The icon of a file type. So far it only remembers which of the program's icons it stands for.
class CTessaryIcon : public CRefCountedObject
{
public:
    void LoadFromResource(UINT resourceId) { m_resourceId = resourceId; }
    UINT GetResourceId() const { return m_resourceId; }

private:
    UINT m_resourceId = 0;
};
