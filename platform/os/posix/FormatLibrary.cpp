/*
 * Reports the library as missing and leaves the caller's pointer untouched.
 */
#include "platform/os/FormatLibrary.h"

namespace os
{

Error LoadFormatLibrary(std::unique_ptr<CFormatLibrary>&)
{
    return kErrorModuleNotFound;
}

} // namespace os
