#include "framework/errors/TessaryException.h"

#include "platform/Messages.h"

IMPLEMENT_DYNAMIC(CTessaryException, CException)
IMPLEMENT_DYNAMIC(CTessaryMemoryException, CTessaryException)
IMPLEMENT_DYNAMIC(CCancelException, CTessaryException)

bool CTessaryException::GetMessageText(CString&) const
{
    return false;
}

CString CTessaryException::Describe(UINT fallbackId) const
{
    CString text;
    return GetMessageText(text) ? text : LoadResourceString(fallbackId);
}

void CTessaryException::ShowError(UINT fallbackId) const
{
    if (!IsCancel())
        AfxMessageBox(Describe(fallbackId), kMessageIconExclamation);
}

bool CTessaryMemoryException::GetMessageText(CString& text) const
{
    return text.LoadString(IDS_OUT_OF_MEMORY);
}

void ThrowMemoryException()
{
    throw new CTessaryMemoryException;
}

void ThrowCancelException()
{
    throw new CCancelException;
}
