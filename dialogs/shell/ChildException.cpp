#include "dialogs/shell/ChildException.h"

#include "resources/strings/operations.h"

IMPLEMENT_DYNAMIC(CChildException, CTessaryException)

bool CChildException::GetMessageText(CString& text) const
{
    if (m_code < 1 || m_code > 9)
        return false;
    text = LoadResourceString(IDS_CHILD_STDOUT_PIPE + static_cast<UINT>(m_code) - 1);
    return true;
}

void ThrowChildException(int code)
{
    throw new CChildException(code);
}
