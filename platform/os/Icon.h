#pragma once

#include "platform/Types.h"

namespace os
{

// Destroys the icon. The POSIX side has none to destroy.
void FreeIcon(HICON icon);

} // namespace os
