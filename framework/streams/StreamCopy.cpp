/*
 * Moves a known number of bytes through a fixed buffer on the stack, subtracting what each read
 * delivers from what is still owed.
 */
#include "framework/streams/StreamCopy.h"

#include "framework/errors/ArchiverException.h"

#include <algorithm>

namespace
{

constexpr int kCopyPiece = 8192;

} // namespace

void CopyCount(CIOStream& from, CIOStream& to, FileSize count, const std::function<void(int)>& onCopied)
{
    BYTE buffer[kCopyPiece];
    while (count > 0)
    {
        const int wanted = static_cast<int>(std::min<FileSize>(count, kCopyPiece));
        // A short read is fine: only the bytes received are written and counted, and the loop asks
        // again.
        const int got = from.Read(buffer, wanted);
        if (got <= 0)
            ThrowArchiverException(ArchiveError::PrematureEof);
        to.Write(buffer, got);
        count -= got;
        if (onCopied)
            onCopied(got);
    }
}
