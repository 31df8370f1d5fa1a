#include "platform/window/win32/CmdTarget.h"

#include "platform/window/win32/CmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const CMessageMap* CCmdTarget::GetThisMessageMap()
{
    static const CMessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const CMessageMap map{nullptr, entries};
    return &map;
}

const CMessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra)
{
    LRESULT result = 0;
    return Dispatch(WM_COMMAND, code, id, extra, 0, 0, &result);
}

bool CCmdTarget::Dispatch(UINT message, int code, UINT id, void* extra, LPARAM lParam, WPARAM wParam,
                          LRESULT* result)
{
    const bool probe = message == WM_COMMAND && code == CN_HAS_COMMAND;
    const CMessageMapEntry* entry = GetMessageMap()->Find(message, probe ? CN_COMMAND : code, id);
    if (!entry || probe)
        return entry != nullptr;
    CMessageCall call{message, wParam, lParam, id, extra, result};
    if (message == WM_COMMAND && code == CN_UPDATE_COMMAND_UI)
    {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        cmdUI->m_bContinueRouting = false;
        entry->handler(this, call);
        // A handler that calls ContinueRouting leaves the question to the next target.
        return !cmdUI->m_bContinueRouting;
    }
    return entry->handler(this, call);
}
