/*
 * Raises the exception for a MimeError, taking its message from a table indexed by the enum's
 * number, so both must keep the same order.
 */
#include "codecs/text/MimeFilterException.h"

#include "resources/strings/mail.h"

IMPLEMENT_DYNAMIC(CMimeFilterException, CMessageException)

void ThrowMimeFilterException(MimeError code)
{
    static constexpr UINT kMessages[] = {IDS_MIME_ILLEGAL_CHARACTER, IDS_MIME_NO_TERMINATION,
                                         IDS_MIME_INCOMPLETE_ESCAPE, IDS_MIME_ILLEGAL_HEX};
    throw new CMimeFilterException(code, kMessages[static_cast<int>(code)]);
}
