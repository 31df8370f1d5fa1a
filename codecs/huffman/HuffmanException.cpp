#include "codecs/huffman/HuffmanException.h"

#include "resources/strings/huffman.h"

IMPLEMENT_DYNAMIC(CHuffmanException, CTessaryException)

bool CHuffmanException::GetMessageText(CString& text) const
{
    return text.LoadString(m_cause == HuffmanError::OverlappingCodes ? IDS_HUFFMAN_OVERLAP
                                                                     : IDS_HUFFMAN_OVERSUBSCRIBED);
}

void ThrowHuffmanException(HuffmanError cause)
{
    throw new CHuffmanException(cause);
}
