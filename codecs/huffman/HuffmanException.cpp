/*
 * Picks the message for a HuffmanError and throws the exception by pointer, so a handler must
 * catch a pointer.
 */
#include "codecs/huffman/HuffmanException.h"

#include "resources/strings/huffman.h"

IMPLEMENT_DYNAMIC(CHuffmanException, CMessageException)

void ThrowHuffmanException(HuffmanError cause)
{
    throw new CHuffmanException(cause == HuffmanError::OverlappingCodes ? IDS_HUFFMAN_OVERLAP
                                                                        : IDS_HUFFMAN_OVERSUBSCRIBED);
}
