#pragma once

#include "platform/Object.h"
#include "platform/window/win32/CmdUI.h"
#include "platform/window/win32/MessageMap.h"

// Anything that can take a command: windows, documents, templates and the application. A command goes to
// the first of them whose map has a row for it, in the order that OnCmdMsg's overrides hand it on.
class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)

public:
    // True when a row took the command, or, for CN_UPDATE_COMMAND_UI, when a row exists. `extra` is the
    // CCmdUI of an update.
    virtual bool OnCmdMsg(UINT id, int code, void* extra);

    // True when a map row of this target alone (not the ones it routes to) takes the message.
    bool Dispatch(UINT message, int code, UINT id, void* extra, LPARAM lParam, WPARAM wParam,
                  LRESULT* result);

protected:
    static const CMessageMap* GetThisMessageMap();
    virtual const CMessageMap* GetMessageMap() const;
};
