#include "framework/disk/FormatterException.h"

#include "resources/strings/disks.h"

IMPLEMENT_DYNAMIC(CFormatterException, CTessaryException)

bool CFormatterException::GetMessageText(CString& text) const
{
    return text.LoadString(IDS_FORMAT_ERR_NO_LIBRARY + static_cast<UINT>(m_code));
}

void ThrowFormatterException(FormatError code)
{
    throw new CFormatterException(code);
}
